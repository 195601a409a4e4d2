// --frame-stats: one CSV line per frame, readable by a spreadsheet or a plot script.
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

// Returns the file's lines without their line ends. A newline at the end of the file adds no empty
// line, and a file that cannot be opened gives an empty list, which the size check in the test
// then catches.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Takes the statistics path separately from the folder, so a test can point it at a place that
// cannot be written.
AppOptions SandboxRun(const testing::TempFolder& folder, const std::string& stats) {
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.maxSeconds = 0.2;
  options.sandbox = "mesh";
  options.dataDir = folder / "data";
  options.frameStats = stats;
  return options;
}

TEST(FrameStatsTest, EveryFrameWritesOneLineWithItsCosts) {
  // Declared before the host so that it outlives it: the host is gone before the folder is
  // removed.
  testing::TempFolder folder;
  AppHost host(SandboxRun(folder, folder / "frames.csv"));
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(host.Run(), 0);
  const std::vector<std::string> lines = Lines(folder / "frames.csv");
  // Has to stop the test on a mismatch, because lines[0] and lines.back() below need a list that
  // is not empty.
  ASSERT_EQ(lines.size(), 11u);  // the header and 10 frames of 0.02 s
  EXPECT_EQ(lines[0], "frame,game_time_s,wall_ms,cpu_ms,draw_calls,bytes_uploaded,heap_mb");
  std::istringstream last(lines.back());
  std::string frame, gameTime, wall, cpu, drawCalls, uploaded, heap;
  // The reads must follow the header's column order; a new column in the middle would shift all
  // those after it.
  std::getline(last, frame, ',');
  std::getline(last, gameTime, ',');
  std::getline(last, wall, ',');
  std::getline(last, cpu, ',');
  std::getline(last, drawCalls, ',');
  std::getline(last, uploaded, ',');
  std::getline(last, heap, ',');
  // Frames count from 1, and the time is the one after the step: 10 times 0.02 is 0.2.
  EXPECT_EQ(frame, "10");
  EXPECT_NEAR(std::stod(gameTime), 0.2, 1e-6);
  // Lets the CPU time reach twice the wall time: with 4 ms of wall, 8 ms of CPU passes and 9 ms
  // fails.
  EXPECT_GE(std::stod(wall), std::stod(cpu) * 0.5);  // both measured, cpu never far above wall
  EXPECT_GT(std::stoi(drawCalls), 0);               // the sandbox's meshes are drawn
  EXPECT_GE(std::stoll(uploaded), 0);
  EXPECT_GT(std::stod(heap), 0.0);  // the sandbox's own objects at least
}

TEST(FrameStatsTest, AFileThatCannotBeWrittenStopsTheStart) {
  testing::TempFolder folder;
  LogCapture capture;
  // Nothing creates the "missing" folder, so the file cannot be opened, and Start must refuse
  // instead of running without its statistics.
  AppHost host(SandboxRun(folder, folder / "missing/frames.csv"));
  EXPECT_FALSE(host.Start());
  // The slash binds tighter than the plus, so the path is joined first and then added to the
  // message.
  EXPECT_TRUE(capture.Contains("frame statistics cannot be written to " + folder / "missing/frames.csv"));
}

}  // namespace
}  // namespace pigmenta
