#pragma once
// ButtonAnimation: the press-and-release bounce every button of the game has. A press sinks
// the button a little; letting go springs it past its size and back, so a tap feels
// physical even before whatever it opens appears. Sliding off a pressed button eases it
// back without the bounce.
//
// It follows the Button on its own object, or the nearest one above it (a tile whose
// pulsing child carries the animation). Templates put one on every button. The size it
// returns to is the one the button has when a press finds it at rest, so buttons that
// menus grow and shrink keep the size the menu gave them.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace pigmenta {

class Button;

class ButtonAnimation : public Component {
  PG_COMPONENT(ButtonAnimation)
 public:
  float pressScalePerc = 0.95f;
  float pressDurationSec = 0.2f;
  float releaseScalePerc = 1.03f;
  /// The whole release bounce: 0.6 of it out, 0.4 back.
  float releaseDurationSec = 0.3f;
  /// What is scaled; its own object when not set.
  Ref<GameObject> transformToScale;
  /// Whether a release bounces (without, it leaves the pressed scale to the next press).
  bool isScaleUp = true;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The scale the animation returns to until the next press at rest takes the current one.
  void SetStartScale(Vec3 newStartScale) { startScale_ = newStartScale; }
  Vec3 StartScale() const { return startScale_; }
  bool IsDown() const { return isDown_; }

  virtual void PointerDown();
  virtual void PointerUp();
  /// The finger slid off while pressed.
  void PointerExit();

 private:
  GameObject* Scaled() const;
  void Play(TweenHandle tween);

  Vec3 startScale_{1.0f};
  TweenHandle currentTween_;
  bool isDown_ = false;
  Connection pressConnection_;
  Connection releaseConnection_;
  Connection exitConnection_;
};

}  // namespace pigmenta
