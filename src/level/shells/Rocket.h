#pragma once
// Rocket: flies quadratic curves through its waypoints (over the unbroken parts of the
// picture, handed by the rockets carrier), each bending to the other side of the last, then
// a final curve towards (0, 50) on which it has 1 s left; it explodes at the end of the final
// curve or when that second runs out, whichever comes first. A rocket launched with no
// waypoints (straight from the queue or a bonus) takes its final curve at once.
//
// The rocket moves itself along the curves (the base constant-speed step does not run): its
// body only carries its colliders, so walls never deflect it. Settings value 0 is the curve
// speed: a curve of chord d is run in d / (3 x value 0) seconds.
#include <cstdint>
#include <deque>

#include "level/shells/Shell.h"

namespace pigmenta {

class Rocket final : public Shell {
  PG_COMPONENT(Rocket)

 public:
  /// Where every rocket heads after its last waypoint.
  static constexpr Vec2 kFinalAim{0.0f, 50.0f};
  /// Seconds a rocket has left once on its final curve.
  static constexpr float kFinalCurveLifetime = 1.0f;

  /// A quadratic Bezier curve in world x, y, run from F = 0 to F > 1.
  struct BezierCurveData {
    Vec2 Start{0.0f};
    Vec2 End{0.0f};
    Vec2 ControlPoint{0.0f};
    /// Curve parameter, 0 at the start.
    float F = 0.0f;
    /// Increase of F per second.
    float Speed = 0.0f;

    bool IsPassed() const { return F > 1.0f; }
    Vec2 GetPoint() const;
  };

  /// Waypoints still ahead, world points.
  std::deque<Vec3> Path;
  BezierCurveData CurrentCurve;
  bool bLaunched = false;
  /// Its parity picks the side the next curve bends to; it grows with every curve.
  int32_t SomeMagicIndex = 0;
  BezierCurveData FinalCurve;
  bool bFinalCurve = false;

  void SetPath(std::deque<Vec3> PathToSet) { Path = std::move(PathToSet); }

  void Launch(Vec2 Direction, float SpeedPercent) override;
  void OnLateUpdateRoutine() override;
  void OnEndPlay() override;

  /// The curve from the rocket's place to `aim`, bending to the side SomeMagicIndex picks.
  BezierCurveData CurveTowards(Vec2 aim);

 private:
  /// Moves along `curve` by one frame and turns the nose along the way.
  void Follow(BezierCurveData& curve, float dt);
  void StartFinalCurve();
};

PG_REFLECT(Rocket::BezierCurveData, PG_FIELD(Start), PG_FIELD(End), PG_FIELD(ControlPoint), PG_FIELD(F), PG_FIELD(Speed))
PG_REFLECT(Rocket, PG_BASE(Shell), PG_FIELD(CurrentCurve), PG_FIELD(bLaunched), PG_FIELD(SomeMagicIndex),
           PG_FIELD(FinalCurve), PG_FIELD(bFinalCurve))

}  // namespace pigmenta
