#include "fx/VFXDebris.h"

#include <algorithm>
#include <cmath>

#include "common/ExtensionMethods.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// The rotation whose +z looks along `forward` with `up` kept upward; identity for a
// degenerate direction (the effect then keeps its template's turn).
Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = SafeNormalize(forward);
  if (f == Vec3(0.0f) || std::abs(glm::dot(f, up)) > 0.9999f) return FromToRotation(Vec3(0, 0, 1), f);
  return glm::quatLookAtLH(f, up);
}

}  // namespace

void VFXDebris::Activate(std::span<const Color> colors, int32_t polygons) {
  Transform& t = GetTransform();
  if (bRotateTowardTheCamera) {
    if (Camera* camera = Camera::Main(GetWorld())) {
      t.SetRotation(LookRotation(camera->GetTransform().Position() - t.Position(), Vec3(0, 1, 0)));
    }
  } else {
    t.SetRotation(FromEulerDegrees({-90.0f, 0.0f, 0.0f}));
  }
  SetupParticleSystem(colors, polygons);
}

void VFXDebris::SetupParticleSystem(std::span<const Color> colors, int32_t polygons) {
  ParticleSystem* ps = PS.Get();
  if (!ps) return;
  if (!colors.empty()) {
    colorKeys_.clear();
    const size_t count = colors.size();
    for (size_t i = 0; i < count; ++i) {
      const float time = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
      const bool complement = bUseComplimetaryColors && i % 2 == 0;
      colorKeys_.push_back({time, complement ? ExtensionMethods::Complimentary(colors[i], 1.0f) : colors[i]});
    }
    // One opaque alpha key per colour, as the colour keys are laid out.
    GradientAlphaKey alphaKeys[8];
    const size_t alphaCount = std::min(count, std::size(alphaKeys));
    for (size_t i = 0; i < alphaCount; ++i) alphaKeys[i] = {colorKeys_[i].time, 1.0f};
    if (alphaCount < count) alphaKeys[alphaCount - 1].time = 1.0f;  // keys beyond 8 are all opaque anyway
    ps->StartColor.Mode = ColorMode::RandomColor;
    ps->StartColor.GradientMax.AssignKeys(colorKeys_, std::span<const GradientAlphaKey>(alphaKeys, alphaCount));
  }
  const int32_t low = std::min(MinBurst, MaxBurst);
  const int32_t count = std::clamp(polygons, low, std::max(MinBurst, MaxBurst));
  if (ps->Bursts.empty()) ps->Bursts.push_back({});
  ps->Bursts[0] = {0.0f, count};
}

}  // namespace pigmenta
