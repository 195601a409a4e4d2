#pragma once
// CameraGradientBackground: a large quad just in front of its camera's far plane, coloured
// by a two-colour vertical gradient ("_TopColor" over "_BottomColor"), that blends smoothly
// to a new colour pair. The level switches it to the level's colours when it builds a level.

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;

class CameraGradientBackground final : public Component {
  PG_COMPONENT(CameraGradientBackground)

 public:
  /// Object layer of the quad ("Gradient Plane"); clamped to 0..31 when created.
  int32_t GradientLayer = 7;
  /// Gradient material template (shared; the quad draws with MatInstance).
  std::shared_ptr<Material> Mat;
  /// The quad's own copy of Mat; empty until created (or without a camera or Mat).
  std::shared_ptr<Material> MatInstance;
  /// The colours reached by the last completed switch.
  Color CurrentTopColor = Color::White();
  Color CurrentBottomColor = Color::White();
  /// A blend is running.
  bool bSwitching = false;

  /// Builds the quad under the camera on this object; without a camera logs
  /// "CameraGradientBackground must be attached to the Camera!" and does nothing more.
  void Awake() override;
  /// A blend cut short by disabling ends here, so the next switch is not refused.
  void OnDisable() override { bSwitching = false; }

  /// Blends to the new pair over `switchTime` seconds; 0 or less applies at once (also
  /// during a blend, which then still finishes to its own target). A second timed request
  /// while a blend runs is dropped with an error line.
  void SwitchColors(Color newTopColor, Color newBottomColor, float switchTime);
  /// As above from colour strings; when either is empty, blends over 1 s to the
  /// configuration's default pair whatever `switchTime` says.
  void SwitchColors(std::string_view topColorString, std::string_view bottomColorString, float switchTime);

  /// The quad's renderer (nullptr before creation or without a camera).
  ::pigmenta::MeshRenderer* Plane() const { return plane_.Get(); }

 private:
  Routine Blend(Color top, Color bottom, float switchTime);
  void UpdateMaterial(const Color& top, const Color& bottom);

  Ref<::pigmenta::MeshRenderer> plane_;
};

PG_REFLECT(CameraGradientBackground, PG_FIELD(GradientLayer), PG_FIELD(Mat), PG_FIELD(CurrentTopColor),
           PG_FIELD(CurrentBottomColor), PG_FIELD(bSwitching))

}  // namespace pigmenta
