#include "ShellRule.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pigmenta::bake {
namespace {

constexpr double kBombsBasePieces = 150.0;
constexpr int kBombsAtBase = 4;
constexpr int kFewestBombs = 3;

struct Band {
  int fromPieces;
  std::vector<ShellCount> specials;
};

const std::array<Band, 10>& Bands() {
  static const std::array<Band, 10> bands = {{
      {0, {}},
      {230, {{"SteelBall", 1}}},
      {400, {{"Fan", 1}}},
      {525, {{"Fan", 2}}},
      {700, {{"Rocket", 2}}},
      {850, {{"Rocket", 2}, {"Shuriken", 2}}},
      {1200, {{"Shuriken", 2}, {"PenetrationBall", 2}}},
      {2100, {{"PenetrationBall", 3}, {"Rockets", 2}}},
      {3650, {{"Rockets", 3}, {"SteelBall", 2}}},
      {kVariedSpecialsFrom, {{"Rockets", kVariedSpecialCount}, {"SteelBall", kVariedSpecialCount}}},
  }};
  return bands;
}

}  // namespace

std::vector<ShellCount> ShellsForPieces(int pieces) {
  const double steps = 5.0 * std::log10(std::max(1, pieces) / kBombsBasePieces) + 0.3;
  const int bombs = std::max(kFewestBombs, kBombsAtBase + static_cast<int>(std::floor(steps)));
  std::vector<ShellCount> shells{{"Bomb", bombs}};
  const Band* band = &Bands().front();
  for (const Band& b : Bands())
    if (pieces >= b.fromPieces) band = &b;
  shells.insert(shells.end(), band->specials.begin(), band->specials.end());
  return shells;
}

}  // namespace pigmenta::bake
