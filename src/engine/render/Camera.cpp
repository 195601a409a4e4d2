/*
 * Maps points between world, viewport and screen space, builds the matrices for drawing, and
 * registers the camera with the world's RenderSystem while it is enabled. Both conversion
 * directions share HalfExtentAt, so one undoes the other, and the screen variants only scale by
 * the target's pixel size. Nothing is cached here: transform, fields and target size are read on
 * each call, so a change takes effect at once.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {
constexpr int kFallbackWidth = 540;
constexpr int kFallbackHeight = 960;
// A point exactly in the camera plane would divide by zero; it projects as if a hair in front.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::Main(World& world) {
  // With a render system its answer is final, even a null one; the scan below serves only worlds
  // without one.
  if (auto* system = world.GetSystem<RenderSystem>()) return system->MainCamera();
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

RenderSystem* Camera::System() const { return GetWorld().GetSystem<RenderSystem>(); }

void Camera::OnEnable() {
  if (RenderSystem* system = System()) system->AddCamera(*this);
}

void Camera::OnDisable() {
  if (RenderSystem* system = System()) system->RemoveCamera(*this);
}

int Camera::PixelWidth() const {
  if (TargetTexture) return TargetTexture->Width();
  const RenderSystem* system = System();
  return system ? system->ScreenWidth() : kFallbackWidth;
}

int Camera::PixelHeight() const {
  if (TargetTexture) return TargetTexture->Height();
  const RenderSystem* system = System();
  return system ? system->ScreenHeight() : kFallbackHeight;
}

float Camera::Aspect() const {
  const int h = PixelHeight();
  // A target of zero height yields 1 instead of a division by zero.
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Built from position and rotation alone; including the scale would make the picture disagree
  // with the point conversions below, which leave it out too.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The camera looks along +z; GL view space looks along -z, hence the flip.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
  // The clamps keep near above zero and far beyond it at ordinary distances: a near of 0 becomes
  // 0.0001, and a far of 0 then becomes 0.0011.
  const float nearPlane = std::max(NearClipPlane, 1e-4f);
  const float farPlane = std::max(FarClipPlane, nearPlane + 1e-3f);
  if (Orthographic) {
    const float h = OrthographicSize;
    const float w = h * Aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(FieldOfView * kDeg2Rad, Aspect(), nearPlane, farPlane);
}

Vec2 Camera::HalfExtentAt(float depth) const {
  // With a 60 degree field of view, depth 10 gives 10 * tan(30 degrees), about 5.77. A negative
  // depth gives negative perspective extents, so points behind the camera come out mirrored.
  const float halfHeight = Orthographic ? OrthographicSize : depth * std::tan(FieldOfView * 0.5f * kDeg2Rad);
  return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Transform& t = GetTransform();
  const Quat rotation = t.Rotation();
  const Vec2 half = HalfExtentAt(viewport.z);
  // Remaps 0..1 to -1..1 around the centre: x = 0.75 becomes 0.5, halfway to the right edge. At z
  // = 0 a perspective camera's extents are zero, so the result is its own position.
  const Vec3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z);
  return t.Position() + rotation * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  float depth = local.z;
  if (!Orthographic && std::fabs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
  const Vec2 half = HalfExtentAt(depth);
  // A zero extent, from an OrthographicSize or FieldOfView of 0, maps to the centre (0.5) instead
  // of dividing by zero.
  const float x = half.x != 0.0f ? local.x / half.x : 0.0f;
  const float y = half.y != 0.0f ? local.y / half.y : 0.0f;
  // Returns the measured local.z, not the nudged depth, which served only the division.
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(std::max(PixelWidth(), 1)), screen.y / static_cast<float>(std::max(PixelHeight(), 1)),
          screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

void Camera::Render() {
  if (RenderSystem* system = System()) system->RenderCamera(*this);
}

}  // namespace pigmenta
