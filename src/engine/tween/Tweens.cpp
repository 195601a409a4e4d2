/*
 * Turns a target, a getter, a setter and an end value into a driver, and hands that to the
 * TweenSystem of the target's World, which then runs it. Value tweens pass through MakeValue,
 * punches build a PunchDriver directly, and both end in Make, where the target is checked and the
 * handle comes from. Transform calls capture a Transform pointer in their lambdas before that
 * check; a null one does no harm, because Make then drops the driver without calling it.
 * Sequences, kills and queries look up the system themselves and need no driver.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/internal/TweenDriver.h"
#include "engine/tween/TweenSystem.h"

namespace pigmenta {
namespace {

// Owns the driver until CreateTween takes it, so either early return destroys it with its getter
// and setter never called. The target check has to come first, since finding the World goes
// through Host(). `kind` only fills in the log message.
Tween Make(const TweenTarget& target, TweenProperty property, std::unique_ptr<TweenDriver> driver, float duration,
           const char* kind) {
  if (!target.Target() || !target.Host()) {
    LogError("A {0} tween needs a target; nothing is tweened", kind);
    return {};
  }
  TweenSystem* system = TweenSystem::Of(target.Host()->GetWorld());
  if (!system) return {};
  return Tween(system, system->CreateTween(*target.Target(), *target.Host(), property, std::move(driver), duration));
}

// T is deduced when the caller passes real std::function objects. Lambdas cannot be matched
// against std::function<T()>, so the transform helpers name T themselves, as in MakeValue<float>.
template <typename T>
Tween MakeValue(const TweenTarget& target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
                TweenProperty property, const char* kind) {
  // Calling an empty std::function throws, and the driver would do so only once the tween starts,
  // far from the faulty call; refusing here reports it at once.
  if (!get || !set) {
    LogError("A {0} tween needs a getter and a setter; nothing is tweened", kind);
    return {};
  }
  return Make(target, property, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to), duration, kind);
}

// Transform tweens belong to the object, whatever stands for it.
TweenTarget ObjectOf(const TweenTarget& target) { return TweenTarget(target.Host()); }

// Null for a missing target. Callers may store the result in a lambda but must not dereference it
// before Make has accepted the target.
Transform* TransformOf(const TweenTarget& target) {
  return target.Host() ? &target.Host()->GetTransform() : nullptr;
}

// `axis` must be 0, 1 or 2: it indexes both the property table and the vector, unchecked. Each
// axis has its own bit, so x and y tweens run side by side (1 & 2 is 0), while a whole-position
// tween overlaps either (7 & 1 is 1).
Tween MoveAxis(const TweenTarget& target, int axis, float to, float duration, bool local) {
  static constexpr TweenProperty kAxes[3] = {TweenProperties::PositionX, TweenProperties::PositionY,
                                             TweenProperties::PositionZ};
  Transform* t = TransformOf(target);
  // Captures are by value because the lambdas outlive this call inside the driver.
  auto get = [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; };
  auto set = [t, axis, local](float value) {
    // The position is read again at every step and only one component replaced, so what other
    // tweens or code did to the other two axes survives.
    Vec3 position = local ? t->LocalPosition() : t->Position();
    position[axis] = value;
    if (local) {
      t->SetLocalPosition(position);
    } else {
      t->SetPosition(position);
    }
  };
  return MakeValue<float>(ObjectOf(target), get, set, to, duration, kAxes[axis], "move");
}

// Wraps into (-180, 180].
float SignedDegrees(float degrees) {
  // fmod keeps the sign of its input and gives a result strictly between -360 and 360, so one
  // correction is enough: 270 becomes -90, and -450 becomes -90.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped > 180.0f) wrapped -= 360.0f;
  // The `<=` sends -180 to 180, so a half turn has a single reading.
  if (wrapped <= -180.0f) wrapped += 360.0f;
  return wrapped;
}

Tween RotateZ(const TweenTarget& target, float degrees, float duration, bool local) {
  Transform* t = TransformOf(target);
  // Reading the angle as the turn nearest to the end one makes the tween take the shorter
  // way; a relative end is an offset, so any reading of the start serves.
  auto get = [t, degrees, local] {
    const float now = (local ? t->LocalEulerAngles() : t->EulerAngles()).z;
    // With z at 350 and an end of 10, the difference 340 wraps to -20 and the start reads as -10,
    // giving a turn of 20 degrees forward instead of 340 back. For a relative 720 from z at 30,
    // the start reads as 750 and the end becomes 1470, still exactly two turns.
    return degrees + SignedDegrees(now - degrees);
  };
  auto set = [t, local](float value) {
    const Vec3 euler = local ? t->LocalEulerAngles() : t->EulerAngles();
    const Vec3 turned(euler.x, euler.y, value);
    if (local) {
      t->SetLocalEulerAngles(turned);
    } else {
      t->SetEulerAngles(turned);
    }
  };
  // Uses the whole Rotation property, not a single axis, so a z turn and a full rotation on the
  // same object count as overlapping.
  return MakeValue<float>(ObjectOf(target), get, set, degrees, duration, TweenProperties::Rotation, "rotate");
}

// A relative end is multiplied onto the start as start * to, so it turns in the start's own frame
// even when `local` is false.
Tween Rotate(const TweenTarget& target, Quat to, float duration, bool local) {
  Transform* t = TransformOf(target);
  auto get = [t, local] { return local ? t->LocalRotation() : t->Rotation(); };
  auto set = [t, local](Quat value) {
    if (local) {
      t->SetLocalRotation(value);
    } else {
      t->SetRotation(value);
    }
  };
  return MakeValue<Quat>(ObjectOf(target), get, set, to, duration, TweenProperties::Rotation, "rotate");
}

}  // namespace

Tween TweenFloat(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, TweenProperty property) {
  return MakeValue(target, std::move(get), std::move(set), to, duration, property, "float");
}

Tween TweenVec2(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration, TweenProperty property) {
  return MakeValue(target, std::move(get), std::move(set), to, duration, property, "vector");
}

Tween TweenVec3(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                float duration, TweenProperty property) {
  return MakeValue(target, std::move(get), std::move(set), to, duration, property, "vector");
}

Tween TweenColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration, TweenProperty property) {
  return MakeValue(target, std::move(get), std::move(set), to, duration, property, "colour");
}

Tween TweenAlpha(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                 float duration, TweenProperty property) {
  // Checked here because the two wrappers below are never empty themselves, so MakeValue's own
  // check could not notice a missing function inside them.
  if (!get || !set) {
    LogError("A fade needs a getter and a setter; nothing is tweened");
    return {};
  }
  std::function<float()> getAlpha = [get] { return get().a; };
  // `get` is copied into both wrappers, since writing alpha first needs the current colour.
  std::function<void(float)> setAlpha = [get, set](float value) { set(get().WithAlpha(value)); };
  return MakeValue(target, std::move(getAlpha), std::move(setAlpha), alpha, duration, property, "fade");
}

Tween TweenScale(TweenTarget target, Vec3 to, float duration) {
  Transform* t = TransformOf(target);
  return MakeValue<Vec3>(
      ObjectOf(target), [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration,
      TweenProperties::Scale, "scale");
}

Tween TweenScale(TweenTarget target, float to, float duration) { return TweenScale(target, Vec3(to), duration); }

// Start and end are world points, so a parent that moves meanwhile does not carry the path along;
// with TweenLocalMove it does.
Tween TweenMove(TweenTarget target, Vec3 to, float duration) {
  Transform* t = TransformOf(target);
  return MakeValue<Vec3>(
      ObjectOf(target), [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration,
      TweenProperties::Position, "move");
}

Tween TweenMoveX(TweenTarget target, float to, float duration) { return MoveAxis(target, 0, to, duration, false); }
Tween TweenMoveY(TweenTarget target, float to, float duration) { return MoveAxis(target, 1, to, duration, false); }
Tween TweenMoveZ(TweenTarget target, float to, float duration) { return MoveAxis(target, 2, to, duration, false); }

Tween TweenLocalMove(TweenTarget target, Vec3 to, float duration) {
  Transform* t = TransformOf(target);
  return MakeValue<Vec3>(
      ObjectOf(target), [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration,
      TweenProperties::Position, "move");
}

Tween TweenLocalMoveX(TweenTarget target, float to, float duration) { return MoveAxis(target, 0, to, duration, true); }
Tween TweenLocalMoveY(TweenTarget target, float to, float duration) { return MoveAxis(target, 1, to, duration, true); }
Tween TweenLocalMoveZ(TweenTarget target, float to, float duration) { return MoveAxis(target, 2, to, duration, true); }

Tween TweenRotate(TweenTarget target, Quat to, float duration) { return Rotate(target, to, duration, false); }
// The angles become a quaternion, which holds an orientation and not a count of turns: 360 about
// an axis ends where it began. Use TweenRotateZ, relative, for full spins.
Tween TweenRotate(TweenTarget target, Vec3 eulerDegrees, float duration) {
  return Rotate(target, FromEulerDegrees(eulerDegrees), duration, false);
}
Tween TweenLocalRotate(TweenTarget target, Quat to, float duration) { return Rotate(target, to, duration, true); }
Tween TweenLocalRotate(TweenTarget target, Vec3 eulerDegrees, float duration) {
  return Rotate(target, FromEulerDegrees(eulerDegrees), duration, true);
}
Tween TweenRotateZ(TweenTarget target, float degrees, float duration) {
  return RotateZ(target, degrees, duration, false);
}
Tween TweenLocalRotateZ(TweenTarget target, float degrees, float duration) {
  return RotateZ(target, degrees, duration, true);
}

// `duration` is used twice: PunchPath needs it because vibrato counts swings per second, and Make
// needs it to time the tween. Both must get the same value. The driver ignores the relative flag
// and has no From form.
Tween TweenPunchScale(TweenTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = TransformOf(target);
  auto driver = std::make_unique<PunchDriver<Vec3>>([t] { return t->LocalScale(); },
                                                    [t](Vec3 v) { t->SetLocalScale(v); },
                                                    PunchPath(punch, duration, vibrato, elasticity));
  return Make(ObjectOf(target), TweenProperties::Scale, std::move(driver), duration, "punch");
}

Tween TweenPunchPosition(TweenTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = TransformOf(target);
  auto driver = std::make_unique<PunchDriver<Vec3>>([t] { return t->LocalPosition(); },
                                                    [t](Vec3 v) { t->SetLocalPosition(v); },
                                                    PunchPath(punch, duration, vibrato, elasticity));
  return Make(ObjectOf(target), TweenProperties::Position, std::move(driver), duration, "punch");
}

// The value is a Quat but the punch stays a Vec3 of degrees; each offset is converted and
// multiplied onto the start rotation, and a zero offset writes the start back untouched.
Tween TweenPunchRotation(TweenTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = TransformOf(target);
  auto driver = std::make_unique<PunchDriver<Quat>>([t] { return t->LocalRotation(); },
                                                    [t](Quat q) { t->SetLocalRotation(q); },
                                                    PunchPath(punch, duration, vibrato, elasticity));
  return Make(ObjectOf(target), TweenProperties::Rotation, std::move(driver), duration, "punch");
}

// The target is passed on as given, without ObjectOf, so a sequence made for a component belongs
// to that component and not to its object.
Sequence CreateSequence(TweenTarget target) {
  if (!target.Target() || !target.Host()) {
    LogError("A sequence needs a target; nothing is tweened");
    return {};
  }
  TweenSystem* system = TweenSystem::Of(target.Host()->GetWorld());
  if (!system) return {};
  return Sequence(system, system->CreateSequence(*target.Target(), *target.Host()));
}

// A missing target or system counts as nothing to kill and gives 0, with no error logged here, so
// this can be called freely during teardown code that may hold a null target.
int KillTweens(TweenTarget target, bool complete) {
  if (!target.Target() || !target.Host()) return 0;
  auto* system = target.Host()->GetWorld().GetSystem<TweenSystem>();
  return system ? system->KillTweensOf(target.Target()->Handle(), target.Host()->Handle(), complete) : 0;
}

bool IsTweening(TweenTarget target) {
  if (!target.Target() || !target.Host()) return false;
  auto* system = target.Host()->GetWorld().GetSystem<TweenSystem>();
  return system && system->IsTweening(target.Target()->Handle(), target.Host()->Handle());
}

}  // namespace pigmenta
