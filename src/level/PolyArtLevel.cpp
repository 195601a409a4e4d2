/*
 * Shows, reveals and hides the parts of a picture through references that may be empty: each step
 * checks its own and is skipped when the part is missing. FadeOut alone has a fallback, because
 * its caller waits for the callback.
 */
#include "level/PolyArtLevel.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace pigmenta {

void PolyArtLevel::SetBackGroundMesh(std::shared_ptr<Mesh> BackgroundMesh) {
  if (MeshFilter* filter = BackMeshFilter.Get()) filter->SetSharedMesh(std::move(BackgroundMesh));
}

void PolyArtLevel::SetPulse() {
  if (PolyMeshBreakable* picture = Level.Get()) picture->GetGameObject().SetActive(false);
  if (::pigmenta::Appearance* appearance = Appearance.Get()) appearance->SetPulse();
}

void PolyArtLevel::FadeOut(std::function<void()> OnLevelDisappearCallback) {
  if (GameObject* pieces = TesselonsParent.Get()) pieces->SetActive(false);
  if (::pigmenta::Appearance* appearance = Appearance.Get()) {
    // The callback is moved away here, so the return must follow: the code below is for a missing
    // Appearance only.
    appearance->SetDisappear(std::move(OnLevelDisappearCallback));
    return;
  }
  LogError("{0} FadeOut without an Appearance; the level leaves at once", GetGameObject().Name());
  if (OnLevelDisappearCallback) OnLevelDisappearCallback();
}

void PolyArtLevel::SetBackgroundColor(const std::string& /*colorString*/) {
  if (MeshRenderer* renderer = BackgroundMeshRenderer.Get()) renderer->GetGameObject().SetActive(false);
}

}  // namespace pigmenta
