#pragma once
// TouchLaunch: turns the player's drag into an aim and, on release, into a launch signal.
//
// The player presses anywhere, pulls back (away from where the shell should fly) and lets go,
// as with a slingshot. The aim (`DirectionRange`) is shared with the catapult's drawing
// components, which read it every frame. The catapult enables and disables this component to
// allow or block input; disabling clears `Initialized` and the range.
//
// Per frame: the platform's touches in order (finger slots 0..9; began = press, moved = move,
// ended or cancelled = release), or, with no touch down, the primary mouse button as finger 0.
// A touch that began on a UI element that takes touches belongs to the UI and never presses.
// Screen points become the world point 5 units in front of the main camera (x and y only).
//
// Press / Move / Release take world points so the aiming rules can be driven without a camera
// (tests, the shoot gesture); main thread only, and events are raised synchronously.
#include <array>
#include <cstdint>
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class InputSystem;
struct CatapultSettingsInfo;

class TouchLaunch final : public Component {
  PG_COMPONENT(TouchLaunch)

 public:
  /// The aim: a unit direction (or zero) and the pull strength 0..1.
  struct Data {
    Vec2 Direction{0.0f};
    float Range = 0.0f;
  };
  /// One finger slot's drag.
  struct TouchFingerData {
    Vec2 StartPosition{0.0f};  // world; the zero vector means no drag in progress
    Vec2 Delta{0.0f};
    float LastUpdateTime = -1.0f;
    void Clear();
  };

  static constexpr int32_t MaxTouches = 10;
  /// Distance in front of the camera at which screen points are taken, world units.
  static constexpr float kTouchDepth = 5.0f;

  /// Raised on every release of a drag in progress with (unit direction, speed fraction), or
  /// (zero, 0) when no valid direction was chosen.
  Event<Vec2, float> OnTouchLauchEvent;
  /// Raised at every move of a drag whose range is above 0.03.
  Event<> OnRightDirChoosedEvent;

  Ref<Camera> Cam;
  bool Initialized = false;
  std::array<TouchFingerData, MaxTouches> TouchData{};
  Data DirectionRange;
  float ShootHalfRange = 75.0f;   // degrees, half opening of the accepted cone
  float TouchSensitivity = 3.0f;  // aim length per world unit of drag
  float SQRSpeedLimit = 1.0f;     // aim length squared that gives range 1

  const Data& GetDirectionRange() const { return DirectionRange; }

  /// Reads the catapult settings of the game root (when there is one) and finds the camera.
  void Start() override;
  void Update() override;
  void OnDisable() override;

  /// Applies the catapult settings, correcting values of 0 or less in `settings` itself with
  /// their error lines ("Wrong MaxSpeed in the CatapultSettings" and friends).
  void ApplySettings(CatapultSettingsInfo& settings);

  /// A finger landed at `world` (slot 0..9; others are ignored).
  void Press(Vec2 world, int finger);
  /// The finger moved to `world`; nothing before the first press since enabling.
  void Move(Vec2 world, int finger);
  /// The finger lifted at `world`: sends the launch when its drag is in progress.
  void Release(Vec2 world, int finger);

 private:
  void UpdateAim(Vec2 current, int finger);
  void SendLaunch(bool empty, int finger);
  void HandleTouches(const InputSystem& input);
  void HandleMouse(const InputSystem& input);
  bool ScreenToWorld(Vec2 screen, Vec2& world) const;
  bool StartedOnUI(int finger) const;

  bool cameraMissing_ = false;
};

PG_REFLECT(TouchLaunch, PG_FIELD(Cam), PG_FIELD(Initialized), PG_FIELD(ShootHalfRange), PG_FIELD(TouchSensitivity),
           PG_FIELD(SQRSpeedLimit))

}  // namespace pigmenta
