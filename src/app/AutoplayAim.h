#pragma once
// AutoplayAim: where the built-in player aims, read off the level the way a person reads it.
// A shell flies straight from the catapult and bounces off walls and bars; what it breaks is
// what its kind's model says (AutoplayShotModel): a bomb at the first whole piece it meets, a
// fan's balls one after another down the same line, the ball along its tunnel and at its
// charges. Every angle the catapult takes is scored by the pieces it would break and the
// player takes the best; on a level it keeps failing it takes one of the good ones instead,
// with a spread that grows with every failed try, so no two tries play alike.
//
// A snapshot: it reads the level once and is thrown away after the shot.
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/AutoplayShotModel.h"
#include "engine/core/Math.h"

namespace pigmenta {

class Catapult;
class PolyMeshBreakable;
class Random;
class World;

class AutoplayAim {
 public:
  /// A whole piece: its centre and the distance from there to its farthest corner.
  struct Piece {
    Vec2 Centre{0.0f};
    float Reach = 0.0f;
  };
  struct SolidHit {
    Vec2 Point{0.0f};
    Vec2 Normal{0.0f};
  };
  /// The first solid (wall, bar) a straight flight from `from` to `to` meets.
  using SolidCast = std::function<std::optional<SolidHit>(Vec2 from, Vec2 to)>;
  struct Shot {
    float Angle = 90.0f;  ///< degrees counter-clockwise from the x axis
    int Breaks = 0;       ///< pieces it is expected to break
  };

  /// The step the player tries angles at, degrees, and how far inside the catapult's cone
  /// it keeps, so a shaky pull still launches.
  static constexpr float kAngleStep = 1.0f;
  static constexpr float kConeMargin = 2.0f;
  /// How far a flight is followed, world units, and through how many bounces.
  static constexpr float kFlightLength = 60.0f;
  static constexpr int kBounces = 4;

  /// `minAngle`..`maxAngle`: the cone of directions the catapult launches in, degrees.
  AutoplayAim(Vec2 launch, std::vector<Piece> whole, SolidCast solids, float minAngle = 15.0f, float maxAngle = 165.0f);
  /// The level as it stands: the loaded shell's place, the whole pieces, the level's solids.
  static AutoplayAim Read(World& world, const Catapult& catapult, const PolyMeshBreakable& picture);

  size_t WholeCount() const { return whole_.size(); }
  /// Pieces a shot of `model` at `angle` is expected to break.
  int Breaks(const AutoplayShotModel& model, float angle) const;
  /// The best shot of `model`; `attempt` (failed tries of this level so far) above 0 picks
  /// among the good ones at random and spreads the aim by up to a few degrees.
  Shot Best(const AutoplayShotModel& model, int attempt, Random& rng) const;
  /// The most any aim of `model` is expected to break.
  int Most(const AutoplayShotModel& model) const;

 private:
  /// A traced flight: its corners (launch, bounces, end) and the distance flown at each.
  struct Flight {
    std::vector<Vec2> Points;
    std::vector<float> Flown;
    Vec2 At(float distance) const;
  };
  /// The flight of a body of `radius`, which bounces where its edge meets a solid.
  const Flight& Trace(float angle, float radius) const;
  /// Every angle the catapult takes with its expected breaks; one straight up for the kinds
  /// no aim changes.
  std::vector<Shot> Shots(const AutoplayShotModel& model) const;
  /// Whole pieces a body of `radius` on `flight` meets, with the distance flown to each, in
  /// flight order; only up to `upTo` flown.
  std::vector<std::pair<float, int>> Met(const Flight& flight, float radius, float upTo) const;
  /// Breaks what a blast of `radius` at `at` reaches and is not in `broken` yet; how many.
  int Blast(Vec2 at, float radius, std::vector<char>& broken) const;
  int BreaksOfBall(const AutoplayShotModel& model, const Flight& flight) const;
  /// What a blast of `radius` breaks at a whole piece, on average.
  int TypicalBlast(float radius) const;
  /// Rockets a carrier sends: one per column of the rockets' grid holding a whole piece.
  int RocketColumns(int cap) const;

  Vec2 launch_;
  float minAngle_;
  float maxAngle_;
  std::vector<Piece> whole_;
  SolidCast solids_;
  /// Traced flights by angle and body radius.
  mutable std::map<std::pair<float, float>, Flight> flights_;
};

}  // namespace pigmenta
