/*
 * Looks a piece count up in a fixed table of bands and returns that band's bombs followed by its
 * special shells.
 */
#include "ShellRule.h"

#include <array>

namespace pigmenta::bake {
namespace {

struct Band {
  int fromPieces;
  int bombs;
  std::vector<ShellCount> specials;
};

const std::array<Band, 11>& Bands() {
  static const std::array<Band, 11> bands = {{
      {0, 9, {}},
      {230, 8, {{"SteelBall", 1}}},
      {380, 9, {{"SteelBall", 1}}},
      {400, 9, {{"Fan", 1}}},
      {550, 9, {{"Fan", 2}}},
      {700, 9, {{"Rocket", 2}}},
      {850, 8, {{"Rocket", 2}, {"Shuriken", 2}}},
      {1200, 8, {{"Shuriken", 2}, {"PenetrationBall", 2}}},
      {2100, 7, {{"PenetrationBall", 3}, {"Rockets", 2}}},
      {3650, 7, {{"Rockets", 3}, {"SteelBall", 2}}},
      {kVariedSpecialsFrom, 6, {{"Rockets", kVariedSpecialCount}, {"SteelBall", kVariedSpecialCount}}},
  }};
  return bands;
}

}  // namespace

std::vector<ShellCount> ShellsForPieces(int pieces) {
  // The last band starting at or below `pieces` wins, so the table must stay in ascending order.
  // For 390 that is the 380 band: 9 bombs and 1 SteelBall. A negative count keeps the first band.
  const Band* band = &Bands().front();
  for (const Band& b : Bands())
    if (pieces >= b.fromPieces) band = &b;
  std::vector<ShellCount> shells{{"Bomb", band->bombs}};
  shells.insert(shells.end(), band->specials.begin(), band->specials.end());
  return shells;
}

}  // namespace pigmenta::bake
