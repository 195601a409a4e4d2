// The built-in player's aim on small made-up levels: a catapult at the bottom of a walled box,
// patches of whole pieces, and a bar where a level would put one.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "app/AutoplayAim.h"
#include "app/AutoplayShotModel.h"
#include "engine/core/Random.h"

namespace pigmenta {
namespace {

using Piece = AutoplayAim::Piece;
using SolidHit = AutoplayAim::SolidHit;

constexpr float kWall = 5.0f;  // side walls at x = -5 and x = 5, a ceiling at y = 10
const Vec2 kLaunch(0.0f, -6.0f);

struct Segment {
  Vec2 A;
  Vec2 B;
};

// The nearest of `segments` a ray from `from` to `to` crosses, with the normal facing the ray.
std::optional<SolidHit> Cast(const std::vector<Segment>& segments, Vec2 from, Vec2 to) {
  std::optional<SolidHit> nearest;
  float best = 2.0f;
  const Vec2 d = to - from;
  for (const Segment& s : segments) {
    const Vec2 e = s.B - s.A;
    const float den = d.x * e.y - d.y * e.x;
    if (std::fabs(den) < 1e-9f) continue;
    const Vec2 f = s.A - from;
    const float t = (f.x * e.y - f.y * e.x) / den;
    const float u = (f.x * d.y - f.y * d.x) / den;
    if (t < 0.0f || t > best || u < 0.0f || u > 1.0f) continue;
    Vec2 normal = glm::normalize(Vec2(-e.y, e.x));
    if (glm::dot(normal, d) > 0.0f) normal = -normal;
    best = t;
    nearest = SolidHit{from + d * t, normal};
  }
  return nearest;
}

AutoplayAim::SolidCast Box(std::vector<Segment> extra = {}) {
  extra.push_back({{-kWall, -20.0f}, {-kWall, 10.0f}});
  extra.push_back({{kWall, -20.0f}, {kWall, 10.0f}});
  extra.push_back({{-kWall, 10.0f}, {kWall, 10.0f}});
  return [extra](Vec2 from, Vec2 to) { return Cast(extra, from, to); };
}

// A rows x columns patch of small pieces, `spacing` apart, its lower left corner at `corner`.
void Patch(std::vector<Piece>& pieces, Vec2 corner, int columns, int rows, float spacing = 0.3f) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) pieces.push_back({corner + spacing * Vec2(c, r), 0.15f});
  }
}

float AngleTo(Vec2 target) {
  const Vec2 d = target - kLaunch;
  return glm::degrees(std::atan2(d.y, d.x));
}

AutoplayShotModel Bomb() {
  AutoplayShotModel model;
  model.BlastRadius = 1.0f;
  return model;
}

TEST(AutoplayAimTest, TheBombGoesWhereItBreaksMostAndABarInTheWayCountsForNothing) {
  std::vector<Piece> pieces;
  Patch(pieces, {-3.5f, 2.0f}, 8, 8);  // a big patch up on the left
  Patch(pieces, {2.5f, 0.0f}, 2, 2);   // a few pieces on the right
  Random rng(3);
  const AutoplayAim open(kLaunch, pieces, Box());
  const AutoplayAim::Shot shot = open.Best(Bomb(), 0, rng);
  EXPECT_GT(shot.Angle, 90.0f) << "aims at the big patch on the left";
  EXPECT_GT(shot.Breaks, 8);

  // The same level with a bar right in front of the catapult: nothing straight through it.
  const AutoplayAim barred(kLaunch, pieces, Box({{{-4.0f, -4.0f}, {4.0f, -4.0f}}}));
  EXPECT_GT(open.Breaks(Bomb(), AngleTo({-2.5f, 3.0f})), 0);
  EXPECT_EQ(barred.Breaks(Bomb(), AngleTo({-2.5f, 3.0f})), 0);
}

TEST(AutoplayAimTest, ABounceReachesWhatNoStraightLineCan) {
  // A bar from the ceiling down hides the patch; the way in is low, under the bar, and up
  // off the left wall.
  std::vector<Piece> pieces;
  Patch(pieces, {-4.5f, 2.0f}, 4, 4);
  const AutoplayAim aim(kLaunch, pieces, Box({{{-2.0f, -4.0f}, {-2.0f, 10.0f}}}));
  EXPECT_EQ(aim.Breaks(Bomb(), AngleTo({-4.0f, 2.5f})), 0);
  Random rng(1);
  const AutoplayAim::Shot shot = aim.Best(Bomb(), 0, rng);
  EXPECT_GT(shot.Breaks, 0);
  EXPECT_GT(shot.Angle, 130.0f) << "low, to pass under the bar";
}

TEST(AutoplayAimTest, EachKindIsScoredByWhatItDoes) {
  // A tall column of pieces straight above the catapult, in the open: no wall sends a miss back.
  std::vector<Piece> column;
  Patch(column, {-0.3f, 0.0f}, 3, 30);
  const AutoplayAim aim(kLaunch, column, nullptr);
  AutoplayShotModel fan = Bomb();
  fan.Count = 7;
  AutoplayShotModel ball = Bomb();
  ball.Kind = AutoplayShotModel::Style::Ball;
  ball.TunnelRadius = 0.4f;
  ball.Charges = 3;
  ball.Speed = 14.0f;
  const int bomb = aim.Breaks(Bomb(), 90.0f);
  // The fan's balls go off one after another up the column; the ball cuts through it.
  EXPECT_GT(aim.Breaks(fan, 90.0f), 4 * bomb);
  EXPECT_GT(aim.Breaks(ball, 90.0f), 2 * bomb);
  // A miss breaks nothing, whatever the kind.
  for (const AutoplayShotModel& model : {Bomb(), fan, ball}) EXPECT_EQ(aim.Breaks(model, 20.0f), 0);
  // The rockets find their own way: the aim does not matter.
  const AutoplayShotModel rockets = AutoplayShotModel::Of("Shell_Rockets", nullptr);
  EXPECT_EQ(aim.Breaks(rockets, 20.0f), aim.Breaks(rockets, 90.0f));
  EXPECT_GT(aim.Breaks(rockets, 90.0f), 0);
}

TEST(AutoplayAimTest, AFailedLevelIsAimedAtDifferentlyEachTry) {
  std::vector<Piece> pieces;
  Patch(pieces, {-4.0f, 0.0f}, 27, 12);  // a wide picture: many good aims
  const AutoplayAim aim(kLaunch, pieces, Box());
  std::set<int> first;
  std::set<int> later;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random a(seed);
    Random b(seed);
    const AutoplayAim::Shot best = aim.Best(Bomb(), 0, a);
    const AutoplayAim::Shot retried = aim.Best(Bomb(), 4, b);
    first.insert(static_cast<int>(std::lround(best.Angle * 10.0f)));
    later.insert(static_cast<int>(std::lround(retried.Angle * 10.0f)));
    EXPECT_GE(retried.Breaks, best.Breaks / 2) << "settles for a good aim, never a wasted one";
    EXPECT_GE(retried.Angle, AutoplayAim::kConeMargin + 15.0f);
    EXPECT_LE(retried.Angle, 165.0f - AutoplayAim::kConeMargin);
  }
  EXPECT_GT(later.size(), first.size());
  EXPECT_GE(later.size(), 6u);
}

TEST(AutoplayAimTest, NothingWholeOrNothingInReach) {
  Random rng(2);
  const AutoplayAim empty(kLaunch, {}, Box());
  EXPECT_EQ(empty.Best(Bomb(), 0, rng).Breaks, 0);
  // A piece no straight line or bounce reaches is still tried for, within the catapult's cone.
  std::vector<Piece> hidden = {{{0.0f, 4.0f}, 0.15f}};
  const AutoplayAim boxed(kLaunch, hidden, Box({{{-5.0f, -5.0f}, {5.0f, -5.0f}}}));
  const AutoplayAim::Shot shot = boxed.Best(Bomb(), 0, rng);
  EXPECT_EQ(shot.Breaks, 0);
  EXPECT_NEAR(shot.Angle, 90.0f, 0.01f);
}

}  // namespace
}  // namespace pigmenta
