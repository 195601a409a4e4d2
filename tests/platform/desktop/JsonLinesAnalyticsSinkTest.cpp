#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/time/WallClock.h"
#include "platform/desktop/JsonLinesAnalyticsSink.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One JSON object per line, stamped with the game's clock; numbers stay numbers; the folder
// is made on the first event.
TEST(JsonLinesAnalyticsSink, AppendsOneObjectPerLine) {
  testing::TempFolder folder;
  WallClock clock;
  clock.Set(LocalDateTime{2027, 1, 5, 9, 30, 0});
  const std::string path = folder / "analytics/metrics.jsonl";
  {
    JsonLinesAnalyticsSink sink(path, clock);
    sink.Event("level_start", {{"level", int64_t{3}}});
    clock.Advance(61);
    sink.Event("video_ads_watch", {{"ad_type", std::string("rewarded")}, {"placement", std::string("gems_for_ads")}});
  }
  JsonLinesAnalyticsSink again(path, clock);
  again.Event("Progress", {{"Level", std::string("0")}});
  EXPECT_EQ(ReadAll(path),
            "{\"event\":\"level_start\",\"params\":{\"level\":3},\"time\":\"2027-01-05T09:30:00\"}\n"
            "{\"event\":\"video_ads_watch\",\"params\":{\"ad_type\":\"rewarded\",\"placement\":\"gems_for_ads\"},"
            "\"time\":\"2027-01-05T09:31:01\"}\n"
            "{\"event\":\"Progress\",\"params\":{\"Level\":\"0\"},\"time\":\"2027-01-05T09:31:01\"}\n");
}

// A file that cannot be written is reported once; the events are dropped, nothing throws.
TEST(JsonLinesAnalyticsSink, AFailedWriteIsLoggedOnceAndNeverStopsTheGame) {
  testing::TempFolder folder;
  std::ofstream(folder / "blocker") << "a file where the folder should be";
  WallClock clock;
  JsonLinesAnalyticsSink sink(folder / "blocker/metrics.jsonl", clock);
  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(sink.Event("level_start", {{"level", int64_t{i}}}));
  EXPECT_EQ(log.Count("analytics: cannot write"), 1);
}

}  // namespace
}  // namespace pigmenta
