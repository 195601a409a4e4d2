#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/AtomicFile.h"
#include "engine/time/WallClock.h"
#include "platform/desktop/DesktopNotificationPlatform.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

// The final true is what the schedule file shows as importance "high".
const NotificationChannel kChannel{"pigmentagame", "Game Channel", "Generic notifications", true};

LocalNotification Make(int id, LocalDateTime delivery, std::string body = "body") {
  LocalNotification n;
  n.Id = id;
  n.Title = "title " + std::to_string(id);
  n.Body = std::move(body);
  n.DeliveryTime = delivery;
  n.SmallIcon = "ic_stat_mail";
  n.LargeIcon = "big";
  n.ChannelId = kChannel.Id;
  // Green 179 is B3 in hexadecimal and blue 2 is 02. Red and alpha keep their defaults, which
  // gives the "#00B302FF" expected in the file.
  n.AccentGreen = 179;
  n.AccentBlue = 2;
  return n;
}

class DesktopNotifications : public ::testing::Test {
 protected:
  DesktopNotifications() { clock.Set({2027, 1, 5, 10, 0, 0}); }

  // Returns a null value while no file exists, which lets a test tell "never written" from
  // "written but empty". Broken JSON would throw and fail the test.
  nlohmann::json File() {
    const auto text = ReadFile(folders.DataPath("notifications.json"));
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
  std::vector<int> Ids(const NotificationPlatform& platform) const {
    std::vector<int> ids;
    for (const auto& n : platform.Scheduled()) ids.push_back(n.Id);
    return ids;
  }

  // The temporary folder is declared first because the app folders are built from its paths; it is
  // therefore also destroyed last.
  testing::TempFolder temp;
  AppFolders folders{temp / "data", temp / "cache"};
  WallClock clock;
};

TEST_F(DesktopNotifications, EveryChangeRewritesTheReadableScheduleFile) {
  DesktopNotificationPlatform platform(folders, clock);
  EXPECT_TRUE(File().is_null());  // nothing to show yet, nothing written
  platform.RegisterChannel(kChannel);
  // Scheduled before id 1 to show that the file is ordered by id and not by insertion. The line
  // break, quotes and non-ASCII letter must survive being written and read back.
  platform.Schedule(Make(2, {2027, 1, 7, 9, 0, 0}, "Line one\nLine \"two\" ü"));
  platform.Schedule(Make(1, {2027, 1, 6, 9, 0, 0}));

  const nlohmann::json file = File();
  EXPECT_EQ(file.at("channels"), nlohmann::json::parse(R"([{"id":"pigmentagame","name":"Game Channel",
      "description":"Generic notifications","importance":"high"}])"));
  ASSERT_EQ(file.at("scheduled").size(), 2u);
  EXPECT_EQ(file.at("scheduled").at(0).at("id"), 1);  // by id
  EXPECT_EQ(file.at("scheduled").at(1).at("body"), "Line one\nLine \"two\" ü");
  EXPECT_EQ(file.at("scheduled").at(1).at("delivery"), "2027-01-07T09:00:00");
  EXPECT_EQ(file.at("scheduled").at(1).at("accentColor"), "#00B302FF");
  // Indented, one member a line, so a person can read it.
  EXPECT_NE(ReadFile(platform.SchedulePath())->find("\n  \"scheduled\": ["), std::string::npos);

  platform.Schedule(Make(1, {2027, 1, 6, 10, 0, 0}));  // the same id replaces
  platform.Cancel(2);
  ASSERT_EQ(File().at("scheduled").size(), 1u);
  EXPECT_EQ(File().at("scheduled").at(0).at("delivery"), "2027-01-06T10:00:00");
  // Going to the background is also written to the file, without any change to the schedule
  // itself.
  platform.OnBackground();
  EXPECT_EQ(File().at("appInForeground"), false);
  platform.CancelAll();
  EXPECT_TRUE(File().at("scheduled").empty());
  EXPECT_TRUE(platform.Scheduled().empty());
}

TEST_F(DesktopNotifications, RefusesNotificationsOnUnknownChannelsOrWithoutAValidTime) {
  DesktopNotificationPlatform platform(folders, clock);
  LogCapture log;
  // No channel is registered yet, so this otherwise valid notification is refused with an error
  // and not kept for later.
  platform.Schedule(Make(1, {2027, 1, 6, 9, 0, 0}));
  EXPECT_EQ(log.Count("[ERROR] notification 1 names the unregistered channel \"pigmentagame\""), 1);
  platform.RegisterChannel(kChannel);
  // 30 February does not exist and hour 25 is out of range; both are refused, not shifted to a
  // nearby valid time.
  platform.Schedule(Make(2, {2027, 2, 30, 9, 0, 0}));
  platform.Schedule(Make(3, {2027, 1, 6, 25, 0, 0}));
  EXPECT_EQ(log.Count("has no valid delivery time"), 2);
  platform.RegisterChannel(NotificationChannel{"", "Nameless", "", false});
  EXPECT_EQ(log.Count("needs an id"), 1);
  EXPECT_TRUE(platform.Scheduled().empty());
  EXPECT_EQ(platform.Channels().size(), 1u);
}

TEST_F(DesktopNotifications, DismissClearsOnlyDeliveredNotifications) {
  DesktopNotificationPlatform platform(folders, clock);
  platform.RegisterChannel(kChannel);
  // The clock stands at 10:00, so this 9:00 entry is due at once. A delivery time in the past is
  // accepted, unlike an invalid one.
  platform.Schedule(Make(1, {2027, 1, 5, 9, 0, 0}));   // already due: in the tray
  platform.Schedule(Make(2, {2027, 1, 5, 12, 0, 0}));  // still pending
  platform.Schedule(Make(3, {2027, 1, 5, 13, 0, 0}));
  // Has no effect, since entry 2 is due at 12:00 and has not been delivered; removing a pending
  // entry is the job of Cancel.
  platform.Dismiss(2);
  platform.Dismiss(1);
  EXPECT_EQ(Ids(platform), (std::vector<int>{2, 3}));
  clock.Advance(2.5 * 3600);  // 12:30
  // At 12:30 entry 2 has been delivered and goes, while entry 3, due at 13:00, stays.
  platform.DismissAll();
  EXPECT_EQ(Ids(platform), (std::vector<int>{3}));
  EXPECT_EQ(File().at("scheduled").size(), 1u);
}

TEST_F(DesktopNotifications, ANewRunReadsTheScheduleAnEarlierRunLeft) {
  {
    // The inner scope ends the first platform before the second starts, so what the second knows
    // can only come from the file.
    DesktopNotificationPlatform first(folders, clock);
    first.RegisterChannel(kChannel);
    first.Schedule(Make(4, {2027, 1, 12, 9, 0, 0}, "tab\there"));
    first.Schedule(Make(5, {2027, 1, 5, 18, 0, 0}));
  }
  DesktopNotificationPlatform second(folders, clock);
  ASSERT_EQ(second.Scheduled().size(), 2u);
  // The whole notification is compared, icons, colour and tab character included, so a field lost
  // in the file would show here. Id 4 comes first although it is due a week after id 5, because
  // the order is by id.
  EXPECT_EQ(second.Scheduled()[0], Make(4, {2027, 1, 12, 9, 0, 0}, "tab\there"));
  EXPECT_EQ(second.Channels(), std::vector<NotificationChannel>{kChannel});
  second.Cancel(5);
  EXPECT_EQ(File().at("scheduled").size(), 1u);
}

// A file that is not a schedule at all is dropped whole with one report, while in a readable one
// each bad entry is dropped by itself. In the last case only id 1 survives; the five others have
// an unreadable time, an unreadable colour, an unknown channel, an id too large for a 32-bit int,
// and no object at all.
TEST_F(DesktopNotifications, DamagedScheduleIsReportedAndItsBadEntriesDropped) {
  const std::string path = folders.DataPath("notifications.json");
  struct Case {
    const char* content;
    size_t kept;
    const char* line;
  };
  const Case cases[] = {
      {"{not json", 0, "is not a notification schedule"},
      {"[]", 0, "is not a notification schedule"},
      {R"({"channels":[{"id":"pigmentagame"}],"scheduled":[
          {"id":1,"delivery":"2027-01-06T09:00:00","accentColor":"#00B302FF","channel":"pigmentagame"},
          {"id":2,"delivery":"tomorrow","accentColor":"#00B302FF","channel":"pigmentagame"},
          {"id":3,"delivery":"2027-01-06T09:00:00","accentColor":"green","channel":"pigmentagame"},
          {"id":4,"delivery":"2027-01-06T09:00:00","accentColor":"#00B302FF","channel":"elsewhere"},
          {"id":99999999999,"delivery":"2027-01-06T09:00:00","accentColor":"#00B302FF","channel":"pigmentagame"},
          "junk"]})",
       1, "5 unreadable entries dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ASSERT_TRUE(WriteFileAtomically(path, c.content));
    // Capturing must start before the platform is created, since the file is read and reported on
    // during construction.
    LogCapture log;
    DesktopNotificationPlatform platform(folders, clock);
    EXPECT_EQ(platform.Scheduled().size(), c.kept);
    EXPECT_EQ(log.Count(c.line), 1);
  }
}

}  // namespace
}  // namespace pigmenta
