#pragma once
// Camera: draws the renderers on the layers of its culling mask, into the window or into
// a RenderTexture. It looks along its transform's forward (+z), with +y up and +x right on
// screen, so a camera at z = -10 sees the xy plane the game is laid out in.
//
// Screen points are pixels of the camera's target with y growing upward from the
// bottom-left corner; viewport points are the same in 0..1. The z of a screen or viewport
// point is a distance in world units in front of the camera (along forward): the game turns
// a touch into the world point 5 units in front. Conversions use the camera's position and
// rotation; its scale is ignored.
//
// Enabled cameras render every frame in order of Depth (lowest first), cameras with a
// target texture before the window's. Fields may be changed at any time.

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class RenderSystem;
class RenderTexture;
class World;

enum class CameraClearFlags {
  SolidColor,  // colour, depth and stencil cleared to BackgroundColor
  DepthOnly,   // what earlier cameras drew stays; depth and stencil cleared
  Nothing,     // nothing cleared
};

class Camera final : public Component {
  PG_COMPONENT(Camera)

 public:
  /// The tag that marks the main camera.
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  bool Orthographic = false;
  float FieldOfView = 60.0f;      // vertical, degrees (perspective)
  float OrthographicSize = 5.0f;  // half the visible height, world units (orthographic)
  float NearClipPlane = 0.3f;     // world units in front of the camera
  float FarClipPlane = 1000.0f;
  CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
  Color BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  uint32_t CullingMask = 0xFFFFFFFFu;  // bit n draws objects on layer n
  float Depth = 0.0f;                  // order among cameras; lower draws first
  std::shared_ptr<RenderTexture> TargetTexture;  // empty: the window

  /// The first enabled camera whose object is tagged "MainCamera", or nullptr.
  static Camera* Main(World& world);

  /// The target's size in pixels (the window's drawable size without a target texture;
  /// 540x960 when the world has no render system, as for logic-only tests).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  /// World to view (right-handed GL view space, looking down -z) and view to clip.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToWorldPoint(Vec2 screen, float depth) const { return ScreenToWorldPoint(Vec3(screen, depth)); }
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  /// x, y in pixels; z the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// x, y in 0..1 across the target; z as for WorldToScreenPoint.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  /// Renders this camera now into its target (the share screenshot does this). Does
  /// nothing without a render system.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Half the visible extent (x, y) at `depth` in front of the camera.
  Vec2 HalfExtentAt(float depth) const;
  RenderSystem* System() const;
};

}  // namespace pigmenta
