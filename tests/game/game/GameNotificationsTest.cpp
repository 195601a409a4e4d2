/*
 * Exercises the notifications manager against a fake platform that journals calls, with in-memory
 * preferences and a clock the test sets. Initialize has to come first; after that the world's
 * pause switch drives everything. Pausing schedules up to five notifications at times worked out
 * from the clock and the stored visits, and unpausing cancels them and records a visit. The last
 * test swaps in the desktop platform and reads the JSON file it writes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "game/GameNotificationsManager.h"
#include "platform/desktop/DesktopNotificationPlatform.h"
#include "state/Persistence.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

// Journals every call the manager makes, and keeps what is scheduled.
class FakePlatform final : public NotificationPlatform {
 public:
  std::vector<std::string> journal;
  std::vector<NotificationChannel> channels;
  // Keyed by id, so scheduling an id again replaces the earlier entry, and Scheduled() lists them
  // in ascending id order.
  std::map<int, LocalNotification> scheduled;

  void RegisterChannel(const NotificationChannel& channel) override {
    channels.push_back(channel);
    journal.push_back("channel " + channel.Id);
  }
  void Schedule(const LocalNotification& n) override {
    scheduled[n.Id] = n;
    journal.push_back("schedule " + std::to_string(n.Id));
  }
  // Erasing an id that is not in the map does nothing, which matters because Initialize cancels
  // its five ids before any has been scheduled.
  void Cancel(int id) override {
    scheduled.erase(id);
    journal.push_back("cancel " + std::to_string(id));
  }
  void CancelAll() override { journal.push_back("cancel all"); }
  void Dismiss(int id) override { journal.push_back("dismiss " + std::to_string(id)); }
  void DismissAll() override { journal.push_back("dismiss all"); }
  void OnBackground() override { journal.push_back("background"); }
  void OnForeground() override { journal.push_back("foreground"); }
  std::vector<LocalNotification> Scheduled() const override {
    std::vector<LocalNotification> all;
    for (const auto& [id, n] : scheduled) all.push_back(n);
    return all;
  }
};

std::vector<std::string> GameTexts() { return {kNotificationTexts.begin(), kNotificationTexts.end()}; }

// Numbered from 1, so texts[0] is "text 1".
std::vector<std::string> Texts(size_t count) {
  std::vector<std::string> texts;
  for (size_t i = 1; i <= count; ++i) texts.push_back("text " + std::to_string(i));
  return texts;
}

class NotificationsTest : public ::testing::Test {
 protected:
  // The raw platform pointer is taken before ownership moves into the world's services, and stays
  // usable while the world lives. The clock is fixed at 22:40 on 5 January 2027, the base for the
  // expected times below.
  NotificationsTest() {
    store = &world.Services().Add(Preferences::InMemory());
    auto owned = std::make_unique<FakePlatform>();
    platform = owned.get();
    world.Services().Add<NotificationPlatform>(std::move(owned));
    world.Clock().Set({2027, 1, 5, 22, 40, 0});
    manager = world.CreateObject("GameRoot")->AddComponent<GameNotificationsManager>();
  }

  // Makes `hour` the player's most visited hour (the visit Initialize records adds one at
  // the clock's hour, so this outweighs it).
  void FavourHour(int hour) {
    // One counter for each hour of the day. The index is not checked, so hour must be 0 to 23.
    std::vector<int64_t> counts(24, 0);
    counts[static_cast<size_t>(hour)] = 3;
    store->SetString("VisitedTime", nlohmann::json{{"visitedTimes", counts}}.dump());
  }

  World world;
  Preferences* store = nullptr;
  FakePlatform* platform = nullptr;
  GameNotificationsManager* manager = nullptr;
};

TEST_F(NotificationsTest, InitializeRegistersTheChannelThenRunsTheForegroundStep) {
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, GameTexts()));
  EXPECT_TRUE(manager->Initialized());
  EXPECT_EQ(manager->Platform(), platform);
  ASSERT_EQ(platform->channels.size(), 1u);
  EXPECT_EQ(platform->channels[0],
            (NotificationChannel{"pigmentagame", "Game Channel", "Generic notifications", /*HighImportance=*/true}));
  // The channel has to exist before anything else happens. The foreground step then cancels id 5
  // ahead of 1 to 4, and does so even on a first start with nothing scheduled.
  EXPECT_EQ(platform->journal, (std::vector<std::string>{"channel pigmentagame", "foreground", "cancel 5",
                                                         "cancel 1", "cancel 2", "cancel 3", "cancel 4"}));
  EXPECT_EQ(store->GetString("LastActiveTime"), "01/05/2027 22:40");  // the visit was recorded
}

TEST_F(NotificationsTest, SecondInitializeLogsAndKeepsTheFirst) {
  ASSERT_TRUE(manager->Initialize("pigmentagame", Texts(10)));
  // Cleared so that the empty journal at the end proves the refused call never reached the
  // platform.
  platform->journal.clear();
  LogCapture log;
  EXPECT_FALSE(manager->Initialize("other", Texts(2)));
  EXPECT_EQ(log.Count("[ERROR] NotificationsManager already initialized."), 1);
  EXPECT_EQ(manager->ChannelId(), "pigmentagame");
  EXPECT_EQ(manager->NotificationTexts().size(), 10u);
  EXPECT_TRUE(platform->journal.empty());
}

TEST_F(NotificationsTest, CallsBeforeInitializeLogAndDoNothing) {
  LogCapture log;
  EXPECT_EQ(manager->Platform(), nullptr);
  EXPECT_FALSE(manager->CreateNotification().has_value());
  EXPECT_FALSE(manager->ScheduleNotification(LocalNotification{}));
  manager->CancelNotification(1);
  manager->CancelAllNotifications();
  manager->DismissNotification(1);
  manager->DismissAllNotifications();
  // One line for each of the six calls from CreateNotification to DismissAllNotifications.
  // Platform() returns null without logging this, and ScheduleAllNotifications has its own
  // message.
  EXPECT_EQ(log.Count("[ERROR] Must call Initialize() first."), 6);
  manager->ScheduleAllNotifications();
  EXPECT_EQ(log.Count("[ERROR] Cant show notifications!"), 1);

  log.Clear();
  world.SetPaused(true);  // the pause hook is quiet until initialised
  world.SetPaused(false);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(platform->journal.empty());
  // No visit is counted either, since recording one belongs to the foreground step that was
  // skipped.
  EXPECT_FALSE(store->HasKey("VisitedTime"));
}

TEST(Notifications, WithoutAPlatformInitializeFailsAndLeavesTheManagerOff) {
  World world;
  world.Services().Add(Preferences::InMemory());
  auto* manager = world.CreateObject("GameRoot")->AddComponent<GameNotificationsManager>();
  LogCapture log;
  EXPECT_FALSE(manager->Initialize(kNotificationChannelId, GameTexts()));
  EXPECT_EQ(log.Count("[ERROR] GameRoot has no notification platform"), 1);
  EXPECT_FALSE(manager->Initialized());
  // The failed call must not keep the texts it was given, and the pause that follows stays as
  // quiet as before any Initialize.
  EXPECT_TRUE(manager->NotificationTexts().empty());
  world.SetPaused(true);
  EXPECT_EQ(log.Count("Cant show notifications!"), 0);
}

TEST_F(NotificationsTest, GoingToTheBackgroundSchedulesFiveAtTheFavouriteHour) {
  // Three stored visits at 9 outweigh the single one that Initialize adds at 22.
  FavourHour(9);
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, GameTexts()));
  platform->journal.clear();
  world.SetPaused(true);
  EXPECT_FALSE(manager->InForeground());
  EXPECT_EQ(platform->journal, (std::vector<std::string>{"background", "schedule 1", "schedule 2", "schedule 3",
                                                         "schedule 4", "schedule 5"}));
  struct Expected {
    int id;
    LocalDateTime delivery;
    // Index of the title in kNotificationTexts; the body is the entry after it, so five
    // notifications use ten texts.
    size_t title;
  };
  // Ids 1 to 4 come 1, 2, 3 and 7 days after 5 January, at the favourite hour with minutes and
  // seconds zeroed. Id 5 ignores that hour: 22:40 plus 8 hours is 06:40 the next day.
  const Expected expected[] = {
      {1, {2027, 1, 6, 9, 0, 0}, 0},  {2, {2027, 1, 7, 9, 0, 0}, 2},  {3, {2027, 1, 8, 9, 0, 0}, 4},
      {4, {2027, 1, 12, 9, 0, 0}, 6}, {5, {2027, 1, 6, 6, 40, 0}, 8},  // now + 8 hours
  };
  ASSERT_EQ(platform->scheduled.size(), 5u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const LocalNotification& n = platform->scheduled.at(e.id);
    EXPECT_EQ(n.DeliveryTime, e.delivery);
    EXPECT_EQ(n.Title, kNotificationTexts[e.title]);
    EXPECT_EQ(n.Body, kNotificationTexts[e.title + 1]);
    EXPECT_EQ(n.SmallIcon, "ic_stat_mail");
    EXPECT_EQ(n.LargeIcon, "big");
    EXPECT_EQ(n.ChannelId, "pigmentagame");
    EXPECT_EQ(std::vector<int>({n.AccentRed, n.AccentGreen, n.AccentBlue, n.AccentAlpha}),
              std::vector<int>({0, 179, 2, 255}));
  }
}

TEST_F(NotificationsTest, DeliveryTimesCrossMonthAndYearAndUseElevenWithoutAnyRecord) {
  world.Clock().Set({2027, 12, 31, 23, 30, 15});
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, GameTexts()));
  // Deleted after Initialize, because Initialize itself counts a visit at 23 and that would become
  // the favourite hour. With no record the hour falls back to 11.
  store->DeleteKey("VisitedTime");  // as if no visit had ever been counted
  world.SetPaused(true);
  EXPECT_EQ(platform->scheduled.at(1).DeliveryTime, (LocalDateTime{2028, 1, 1, 11, 0, 0}));
  EXPECT_EQ(platform->scheduled.at(4).DeliveryTime, (LocalDateTime{2028, 1, 7, 11, 0, 0}));
  // The eight-hour one keeps its minutes and seconds: 23:30:15 becomes 07:30:15 on New Year's Day.
  EXPECT_EQ(platform->scheduled.at(5).DeliveryTime, (LocalDateTime{2028, 1, 1, 7, 30, 15}));
}

TEST_F(NotificationsTest, HowManyAreScheduledDependsOnTheTextsGiven) {
  struct Case {
    size_t texts;
    size_t scheduled;
  };
  // Texts are used in pairs and an odd one is left over, so 9 gives four notifications, the same
  // as 8. Below four pairs nothing is scheduled: 7 would fill three, yet gives none and logs the
  // error. More than ten texts still gives five.
  for (const Case c : {Case{10, 5}, Case{11, 5}, Case{9, 4}, Case{8, 4}, Case{7, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.texts);
    // A fresh world for each case, since a manager accepts Initialize only once.
    World caseWorld;
    caseWorld.Services().Add(Preferences::InMemory());
    auto owned = std::make_unique<FakePlatform>();
    FakePlatform* casePlatform = owned.get();
    caseWorld.Services().Add<NotificationPlatform>(std::move(owned));
    auto* caseManager = caseWorld.CreateObject("GameRoot")->AddComponent<GameNotificationsManager>();
    ASSERT_TRUE(caseManager->Initialize(kNotificationChannelId, Texts(c.texts)));
    LogCapture log;
    caseWorld.SetPaused(true);
    EXPECT_EQ(casePlatform->scheduled.size(), c.scheduled);
    EXPECT_EQ(log.Count("[ERROR] Cant show notifications!"), c.scheduled == 0 ? 1 : 0);
  }
}

TEST_F(NotificationsTest, ReturningToTheForegroundCancelsAllFiveAndCountsTheVisit) {
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, GameTexts()));
  world.SetPaused(true);
  ASSERT_EQ(platform->scheduled.size(), 5u);
  platform->journal.clear();
  // Moves 22:40 to 23:40, so the stored time can only match if the return wrote it anew.
  world.Clock().Advance(3600);
  world.SetPaused(false);
  EXPECT_TRUE(manager->InForeground());
  EXPECT_TRUE(platform->scheduled.empty());
  EXPECT_EQ(platform->journal, (std::vector<std::string>{"foreground", "cancel 5", "cancel 1", "cancel 2",
                                                         "cancel 3", "cancel 4"}));
  EXPECT_EQ(store->GetString("LastActiveTime"), "01/05/2027 23:40");
}

TEST_F(NotificationsTest, BodiesHaveTheirEscapesTurnedIntoCharactersTitlesStayAsGiven) {
  std::vector<std::string> texts = Texts(10);
  texts[0] = R"(Title\nstays)";
  // Raw strings, so each escape here is a backslash and a letter or sign, as two characters.
  // Entries 0 and 1 are the title and body of notification 1.
  texts[1] = R"(Line one\nLine two\tTab \"quoted\" back\\slash)";
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, texts));
  world.SetPaused(true);
  const LocalNotification& n = platform->scheduled.at(1);
  EXPECT_EQ(n.Title, R"(Title\nstays)");
  EXPECT_EQ(n.Body, "Line one\nLine two\tTab \"quoted\" back\\slash");
}

TEST_F(NotificationsTest, OwnNotificationsGoToTheManagersChannel) {
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, GameTexts()));
  std::optional<LocalNotification> made = manager->CreateNotification();
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->ChannelId, "pigmentagame");
  LocalNotification bare;
  // 42 lies outside the ids 1 to 5 that the manager uses itself. The channel is left unset, so the
  // manager must fill it in.
  bare.Id = 42;
  EXPECT_TRUE(manager->ScheduleNotification(bare));
  EXPECT_EQ(platform->scheduled.at(42).ChannelId, "pigmentagame");
  manager->CancelNotification(42);
  manager->DismissAllNotifications();
  EXPECT_EQ(platform->journal.back(), "dismiss all");
  EXPECT_FALSE(platform->scheduled.count(42));
}

TEST(NotificationsOnDesktop, TheScheduleFileShowsWhatWouldBeDelivered) {
  // Declared before the world so that it is destroyed after it; the platform in the world's
  // services writes below this folder.
  testing::TempFolder temp;
  World world;
  auto& folders = world.Services().Add(std::make_unique<AppFolders>(temp / "data", temp / "cache"));
  world.Services().Add(Preferences::InMemory());
  world.Services().Add<NotificationPlatform>(std::make_unique<DesktopNotificationPlatform>(folders, world.Clock()));
  world.Clock().Set({2027, 1, 5, 22, 40, 0});
  auto* manager = world.CreateObject("GameRoot")->AddComponent<GameNotificationsManager>();
  ASSERT_TRUE(manager->Initialize(kNotificationChannelId, GameTexts()));
  world.SetPaused(true);

  const std::string path = folders.DataPath("notifications.json");
  // If the file is absent this parses as JSON null, and the at() calls below then throw and fail
  // the test.
  const auto file = nlohmann::json::parse(ReadFile(path).value_or("null"));
  EXPECT_EQ(file.at("appInForeground"), false);
  EXPECT_EQ(file.at("channels").at(0).at("importance"), "high");
  ASSERT_EQ(file.at("scheduled").size(), 5u);
  // Entry 4 is id 5, the one due eight hours after 22:40. Its accent colour is written as hex in
  // red, green, blue, alpha order, so 0, 179, 2, 255 becomes 00B302FF.
  EXPECT_EQ(file.at("scheduled").at(4),
            (nlohmann::json{{"id", 5},
                            {"title", "Hello there"},
                            {"body", "Your lives are full! Use them!"},
                            {"delivery", "2027-01-06T06:40:00"},
                            {"smallIcon", "ic_stat_mail"},
                            {"largeIcon", "big"},
                            {"accentColor", "#00B302FF"},
                            {"channel", "pigmentagame"}}));

  // Coming back must rewrite the file too, leaving an empty schedule and the foreground flag set.
  world.SetPaused(false);
  const auto after = nlohmann::json::parse(ReadFile(path).value_or("null"));
  EXPECT_TRUE(after.at("scheduled").empty());
  EXPECT_EQ(after.at("appInForeground"), true);
}

}  // namespace
}  // namespace pigmenta
