// The trigger workload through the game must break exactly the pieces bare Box2D breaks:
// otherwise its timing would compare different work.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include <fmt/format.h>

#include "GameWorkload.h"
#include "TriggerWorkload.h"

namespace pigmenta::workload {
namespace {

struct Case {
  int pieces;
  int areas;
  int frames;
};
// gtest names and prints a case by its size, not as raw bytes.
std::string Name(const Case& c) { return fmt::format("{}Pieces{}Areas{}Frames", c.pieces, c.areas, c.frames); }
void PrintTo(const Case& c, std::ostream* out) { *out << Name(c); }

class TriggerWorkloadTest : public ::testing::TestWithParam<Case> {};

TEST_P(TriggerWorkloadTest, GameBreaksTheSamePiecesAsTheFloor) {
  const Case c = GetParam();
  const WorkloadSize size{c.pieces, c.areas, c.frames};
  const WorkloadResult game = RunGame(size);
  const WorkloadResult floor = RunFloor(size);
  ASSERT_EQ(game.broken.size(), static_cast<size_t>(c.pieces));
  EXPECT_EQ(game.broken, floor.broken);
  EXPECT_EQ(game.hits, floor.hits);
  EXPECT_EQ(game.hits, std::accumulate(game.broken.begin(), game.broken.end(), int64_t{0}));
  // Some pieces broken and some left whole, or the comparison would prove little.
  if (c.areas > 0) {
    EXPECT_GT(game.hits, 0);
    EXPECT_LT(game.hits, c.pieces);
  } else {
    EXPECT_EQ(game.hits, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TriggerWorkloadTest,
                         ::testing::Values(Case{300, 3, 5},     // one wave, still alive at the end
                                           Case{301, 2, 65},    // three waves, an odd last cell
                                           Case{1200, 6, 35},   // a second wave over broken pieces
                                           Case{200, 0, 40}),   // idle
                         [](const auto& param) { return Name(param.param); });

TEST(TriggerWorkload, AreasTakePartInThreeStepsAndTheProgressIsReported) {
  GameWorkload workload(400, 4);
  for (int i = 0; i < 3; ++i) workload.Step();
  const int64_t afterThree = workload.Hits();
  EXPECT_GT(afterThree, 0);
  EXPECT_GT(workload.ProgressReports(), 0);
  // Back in their pool: the steps up to the next wave break nothing more.
  for (int i = 3; i < WorkloadLayout::kWavePeriod; ++i) workload.Step();
  EXPECT_EQ(workload.Hits(), afterThree);
  workload.Step();  // step 31: the second wave
  EXPECT_GT(workload.Hits(), afterThree);
}

}  // namespace
}  // namespace pigmenta::workload
