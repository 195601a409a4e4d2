// The report's reading of the level flow: frames as the game leaves them, one play per level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/AppHost.h"
#include "support/PhoneRun.h"
#include "app/LevelPlayLog.h"

namespace pigmenta {
namespace {

using S = LevelState;

// A ten-piece level with four shells of its own.
struct Flow {
  LevelPlayLog log;
  double time = 0;
  int32_t level = 1;
  std::string picture = "Apple";
  uint64_t instance = 1;

  bool Frame(S state, int32_t shots, int32_t left, int32_t held, int32_t flying = 0, bool video = false) {
    PlayObservation seen;
    seen.time = time += 0.5;
    seen.level = level;
    seen.picture = picture;
    seen.levelInstance = instance;
    seen.state = state;
    seen.shotsGiven = 4;
    seen.shotsMade = shots;
    seen.piecesLeft = left;
    seen.totalPieces = 10;
    seen.shellsHeld = held;
    seen.shellsInFlight = flying;
    seen.videoShowing = video;
    return log.Observe(seen);
  }
};

TEST(LevelPlayLogTest, ASolvedLevelGivesItsShotsTheirShareOfThePicture) {
  Flow flow;
  flow.Frame(S::START, 0, 10, 0);  // the menu: no play yet
  EXPECT_TRUE(flow.log.Plays().empty());
  flow.Frame(S::GAME, 0, 10, 4);
  flow.Frame(S::GAME, 1, 10, 3, 1);
  flow.Frame(S::GAME, 2, 10, 2, 2);
  flow.Frame(S::GAME, 2, 7, 2, 1);  // the first shot lands after the second was fired
  flow.Frame(S::GAME, 2, 6, 2, 0);
  EXPECT_TRUE(flow.Frame(S::GAME, 2, 0, 2, 0));
  flow.Frame(S::GAME, 2, 0, 2, 0);  // the solved picture stays a moment: still one play
  ASSERT_EQ(flow.log.Plays().size(), 1u);
  const LevelPlayLog::Play& play = flow.log.Plays()[0];
  EXPECT_TRUE(play.solved);
  EXPECT_EQ(play.ShotsUsed(), 2);
  EXPECT_EQ(play.Retries(), 0);
  ASSERT_EQ(play.attempts[0].shotShares.size(), 2u);
  EXPECT_DOUBLE_EQ(play.attempts[0].shotShares[0], 0.3);
  EXPECT_DOUBLE_EQ(play.attempts[0].shotShares[1], 0.7);
  EXPECT_DOUBLE_EQ(play.seconds, 2.5);
  const nlohmann::json row = flow.log.ToJson()["Levels"][0];
  EXPECT_EQ(row["Picture"], "Apple");
  EXPECT_EQ(row["ShotsGiven"], 4);
  EXPECT_EQ(row["Attempts"][0]["ShotShares"], nlohmann::json::parse("[0.3, 0.7]"));
}

TEST(LevelPlayLogTest, RetriesContinuesAndExtraShellsAreToldApart) {
  Flow flow;
  flow.Frame(S::GAME, 0, 10, 4);
  flow.Frame(S::GAME, 0, 10, 5);  // the gift: one shell more than the level's own
  flow.Frame(S::GAME, 5, 4, 0);
  flow.Frame(S::RETRY, 5, 4, 0);
  flow.Frame(S::RETRY, 5, 4, 2);  // two shells bought to continue
  flow.Frame(S::GAME, 5, 4, 2);
  flow.Frame(S::GAME, 7, 2, 0);
  flow.Frame(S::RETRY, 7, 2, 0);  // failed again: a replay
  flow.Frame(S::RETRY, 7, 10, 0);  // the picture comes back before the counter does
  flow.Frame(S::GAME, 0, 10, 4);
  flow.Frame(S::GAME, 3, 0, 1);
  const LevelPlayLog::Play& play = flow.log.Plays().at(0);
  EXPECT_TRUE(play.solved);
  EXPECT_EQ(play.Retries(), 1);
  EXPECT_EQ(play.continues, 1);
  EXPECT_EQ(play.ShellsBought(), 2);
  EXPECT_EQ(play.extraShells, 1);
  EXPECT_EQ(play.ShotsUsed(), 10);
  ASSERT_EQ(play.attempts.size(), 2u);
  EXPECT_FALSE(play.attempts[0].solved);
  EXPECT_EQ(play.attempts[0].piecesBroken, 8);
  EXPECT_TRUE(play.attempts[1].solved);
}

TEST(LevelPlayLogTest, ALevelLeftForAnotherEndsUnsolvedAndVideosGoToTheLevelPlayed) {
  Flow flow;
  flow.Frame(S::START, 0, 10, 0, 0, true);  // a video before any level
  flow.Frame(S::GAME, 0, 10, 4);
  flow.Frame(S::GAME, 4, 5, 0);
  flow.Frame(S::RETRY, 4, 5, 0, 0, true);  // a video for a life after failing
  flow.Frame(S::RETRY, 4, 5, 0, 0, true);
  flow.level = 2;
  flow.picture = "Pear";
  flow.instance = 2;
  EXPECT_TRUE(flow.Frame(S::GAME, 0, 10, 4));
  flow.Frame(S::GAME, 1, 9, 3);
  flow.log.Finish();
  ASSERT_EQ(flow.log.Plays().size(), 2u);
  EXPECT_FALSE(flow.log.Plays()[0].solved);
  EXPECT_EQ(flow.log.Plays()[0].videos, 1);
  EXPECT_EQ(flow.log.Plays()[1].picture, "Pear");
  EXPECT_EQ(flow.log.Plays()[1].ShotsUsed(), 1);
  EXPECT_EQ(flow.log.VideosOutsideLevels(), 1);
}

// The whole road: the game writes the report of the level its player solved.
TEST(LevelPlayLogTest, AnAutoplayRunWritesItsReport) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-report-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AppOptions options = testing::PhoneRunOptions(dir / "data", 5);
  options.autoplay = 1;
  options.maxSeconds = 120;
  options.report = (dir / "report.json").string();
  {
    AppHost host(options);
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(host.Run(), 0);
  }
  std::ifstream file(options.report);
  const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  EXPECT_EQ(report["Seed"], 5);
  ASSERT_EQ(report["Levels"].size(), 1u);
  const nlohmann::json& row = report["Levels"][0];
  EXPECT_EQ(row["Level"], 1);
  EXPECT_EQ(row["Picture"], "RedApple");
  EXPECT_EQ(row["Solved"], true);
  // The level's own shells, as its definition gives them.
  std::ifstream definition(std::string(PIGMENTA_SOURCE_DIR) + "/content/levels/RedApple.json");
  const nlohmann::json level = nlohmann::json::parse(definition);
  int own = 0;
  for (const auto& shell : level["Shells"]) own += shell["I"].get<int>();
  EXPECT_EQ(row["ShotsGiven"], own);
  const nlohmann::json& last = row["Attempts"].back();
  double broken = 0;
  for (const auto& share : last["ShotShares"]) broken += share.get<double>();
  EXPECT_NEAR(broken, 1.0, 1e-3);
  EXPECT_GT(row["Seconds"].get<double>(), 0.0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pigmenta
