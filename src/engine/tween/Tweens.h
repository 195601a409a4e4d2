#pragma once
// The flat tween API: one call per kind of tween, named after what it animates.
//
//   TweenScale(entry, Vec3(1.0f), 0.4f).SetEase(Ease::OutBack).SetDelay(0.3f);
//   TweenLocalMoveZ(this, initialZ, 1.0f).SetDelay(0.5f);
//   TweenPunchScale(innerPanel, Vec3(0.2f, 0.2f, 0.0f), 0.5f, 3, 1.0f).OnComplete([this] { ShowDone(); });
//   TweenFloat(slider, [s = slider] { return s->Value(); }, [s = slider](float v) { s->SetValue(v); },
//              1.0f, 0.2f, TweenProperties::Value);
//   KillTweens(GetTransform());   // the transform tweens of this component's object
//
// Every tween belongs to a target (see TweenTarget) and follows the rules in
// TweenSystem.h; its values are read when it starts (after its delay) and written every
// frame until it ends. A new kind of target plugs in with one line: a getter, a setter
// and a TweenProperty, e.g.
//   Tween TweenFade(PixelImage* i, float a, float d) {
//     return TweenAlpha(i, [i] { return i->GetColor(); }, [i](Color c) { i->SetColor(c); }, a, d,
//                       TweenProperties::Alpha);
//   }
// A getter and setter are only called while their target lives and is active.
// A missing target or a World without a TweenSystem logs an error and gives an empty handle.

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace pigmenta {

/// What a tween belongs to: a GameObject, or a Component for the component's own values.
/// Transform tweens always belong to the object: a component or transform given to them
/// stands for its object, so KillTweens(object) stops them.
class TweenTarget {
 public:
  TweenTarget(GameObject* object) : object_(object), gameObject_(object) {}  // NOLINT: implicit by design
  TweenTarget(GameObject& object) : TweenTarget(&object) {}                   // NOLINT
  TweenTarget(Component* component)                                          // NOLINT
      : object_(component), gameObject_(component ? &component->GetGameObject() : nullptr) {}
  TweenTarget(Component& component) : TweenTarget(&component) {}  // NOLINT
  TweenTarget(Transform& transform) : TweenTarget(&transform.GetGameObject()) {}  // NOLINT
  template <typename T>
  TweenTarget(const Ref<T>& ref) : TweenTarget(ref.Get()) {}  // NOLINT

  /// What the tween belongs to: the object or component given.
  Object* Target() const { return object_; }
  /// The object whose life and activity the tween follows (the component's object).
  GameObject* Host() const { return gameObject_; }

 private:
  Object* object_ = nullptr;
  GameObject* gameObject_ = nullptr;
};

// Any value through a getter and a setter. `property` decides what a new tween on the same
// target replaces (None: nothing).
Tween TweenFloat(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, TweenProperty property = TweenProperty::None());
Tween TweenVec2(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration, TweenProperty property = TweenProperty::None());
Tween TweenVec3(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                float duration, TweenProperty property = TweenProperty::None());
Tween TweenColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration, TweenProperty property = TweenProperty::None());
/// Fades only the alpha of a colour; the other channels are read fresh at every step.
Tween TweenAlpha(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                 float duration, TweenProperty property = TweenProperty::None());

// Transform tweens (units and degrees as the Transform uses them; durations in seconds).
Tween TweenScale(TweenTarget target, Vec3 to, float duration);
Tween TweenScale(TweenTarget target, float to, float duration);  // the same on every axis
Tween TweenMove(TweenTarget target, Vec3 to, float duration);    // world position
Tween TweenMoveX(TweenTarget target, float to, float duration);
Tween TweenMoveY(TweenTarget target, float to, float duration);
Tween TweenMoveZ(TweenTarget target, float to, float duration);
Tween TweenLocalMove(TweenTarget target, Vec3 to, float duration);
Tween TweenLocalMoveX(TweenTarget target, float to, float duration);
Tween TweenLocalMoveY(TweenTarget target, float to, float duration);
Tween TweenLocalMoveZ(TweenTarget target, float to, float duration);
/// Full rotations turn the shorter way to the end rotation (world, or local).
Tween TweenRotate(TweenTarget target, Quat to, float duration);
Tween TweenRotate(TweenTarget target, Vec3 eulerDegrees, float duration);
Tween TweenLocalRotate(TweenTarget target, Quat to, float duration);
Tween TweenLocalRotate(TweenTarget target, Vec3 eulerDegrees, float duration);
/// Turns about z to `degrees` the shorter way; relative, it turns by exactly `degrees`
/// (so 720 spins twice).
Tween TweenRotateZ(TweenTarget target, float degrees, float duration);
Tween TweenLocalRotateZ(TweenTarget target, float degrees, float duration);

// Punches: spring away by `punch` and settle back exactly on the start value (keyframes in
// PunchPath.h). `vibrato` is swings per second; `elasticity` 0..1 how far swings go past
// the start. Position and rotation (Euler degrees) punch the local values.
Tween TweenPunchScale(TweenTarget target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween TweenPunchPosition(TweenTarget target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween TweenPunchRotation(TweenTarget target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

/// A new, empty sequence that belongs to `target`.
Sequence CreateSequence(TweenTarget target);

/// Kills every tween and sequence that belongs to `target` or writes it (without their
/// completion, unless `complete`); returns how many ended. Transform tweens belong to the
/// object: pass the object or its transform; a component stands only for its own tweens.
int KillTweens(TweenTarget target, bool complete = false);
/// True while some tween or sequence belongs to `target` or writes it.
bool IsTweening(TweenTarget target);

}  // namespace pigmenta
