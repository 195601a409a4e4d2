#pragma once
// PolyArtLevel: the root component of a picture template. It names the parts of the
// picture (pieces, background card, artwork) so the level can show, hide and animate them.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "fx/Appearance.h"
#include "level/PolyMeshBreakable.h"

namespace pigmenta {

class Mesh;

class PolyArtLevel final : public Component {
  PG_COMPONENT(PolyArtLevel)

 public:
  // All set in the template; any may be missing in a broken one (its steps are skipped).

  /// The object above the pieces: deactivating it hides them and stops their collisions.
  Ref<GameObject> TesselonsParent;
  /// The parent of the background card.
  Ref<GameObject> BackGroundParent;
  /// The breakable picture.
  Ref<PolyMeshBreakable> Level;
  Ref<MeshFilter> BackMeshFilter;
  /// The artwork mesh.
  Ref<MeshFilter> ForegroundMeshFilter;
  Ref<MeshRenderer> BackgroundMeshRenderer;
  /// The artwork's animation.
  Ref<::pigmenta::Appearance> Appearance;

  PolyMeshBreakable* GetPolyMeshBreakable() const { return Level.Get(); }
  GameObject* TesselonsParentTransform() const { return TesselonsParent.Get(); }
  GameObject* BackGroundParentTransform() const { return BackGroundParent.Get(); }
  MeshFilter* TesselonsMeshFilter() const { return ForegroundMeshFilter.Get(); }
  ::pigmenta::Appearance* MeshAppearance() const { return Appearance.Get(); }

  /// Puts `BackgroundMesh` into BackMeshFilter, if that exists.
  void SetBackGroundMesh(std::shared_ptr<Mesh> BackgroundMesh);
  /// The solved picture: hides the pieces' picture object, then the full-colour reveal.
  void SetPulse();
  /// Hides the pieces' parent, then the leave animation; `OnLevelDisappearCallback` (may
  /// be empty) runs when it has ended, and right away when there is no Appearance so that
  /// a caller waiting for it never hangs.
  void FadeOut(std::function<void()> OnLevelDisappearCallback);
  /// Hides the background card (a level with its own background colour shows the camera
  /// gradient behind the artwork instead); `colorString` itself is not applied.
  void SetBackgroundColor(const std::string& colorString);
};

PG_REFLECT(PolyArtLevel, PG_FIELD(TesselonsParent), PG_FIELD(BackGroundParent), PG_FIELD(Level),
           PG_FIELD(BackMeshFilter), PG_FIELD(ForegroundMeshFilter), PG_FIELD(BackgroundMeshRenderer),
           PG_FIELD(Appearance))

}  // namespace pigmenta
