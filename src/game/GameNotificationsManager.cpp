/*
 * Keeps a fixed set of local notifications pending while the app is in the background. Initialize
 * stores the texts, registers the channel and runs the foreground step; after that a pause
 * schedules the set afresh, and a resume records the visit and cancels it. The create, schedule,
 * cancel and dismiss calls go through PlatformForCall, which logs an error and gives null before
 * Initialize, while the pause handler uses the quiet Platform.
 */
#include "game/GameNotificationsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TextEscapes.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/Persistence.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(GameNotificationsManager)
PG_EXPORT_COMPONENT(GameNotificationsManager)

namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;

// The four day-based notifications: text pair k (texts 2k+1 and 2k+2, counted from 1) is
// delivered at local midnight today plus `days`, plus the player's favourite hour.
struct DayNotification {
  int id;
  // Counted from 0, with the body at the next index: id 4 reads texts 6 and 7.
  size_t titleIndex;
  int days;
};
constexpr std::array<DayNotification, 4> kDayNotifications = {{{1, 0, 1}, {2, 2, 2}, {3, 4, 3}, {4, 6, 7}}};

// The fifth, "your lives are full", comes a fixed time after leaving.
constexpr int kReminderId = 5;
// The body is at index 9, so the list must hold ten texts before this pair can be read.
constexpr size_t kReminderTitleIndex = 8;
constexpr int64_t kReminderDelaySeconds = 8 * kSecondsPerHour;

// The order the foreground step cancels in.
constexpr std::array<int, 5> kCancelOrder = {5, 1, 2, 3, 4};

}  // namespace

bool GameNotificationsManager::Initialize(std::string_view NChannel, std::vector<std::string> notificationStrings) {
  // A second call changes neither texts nor channel. A call that failed for want of a platform can
  // be repeated, as nothing has been stored by then.
  if (initialized_) {
    LogError("NotificationsManager already initialized.");
    return false;
  }
  NotificationPlatform* platform = GetWorld().Services().Get<NotificationPlatform>();
  if (!platform) {
    LogError("{0} has no notification platform; notifications stay off", GetGameObject().Name());
    return false;
  }
  notificationTexts_ = std::move(notificationStrings);
  channelId_ = std::string(NChannel);
  initialized_ = true;
  platform->RegisterChannel(NotificationChannel{channelId_, std::string(kChannelName),
                                                std::string(kChannelDescription), /*HighImportance=*/true});
  inForeground_ = true;
  // A fresh start counts as coming to the foreground, so the visit is recorded and the set left
  // pending by an earlier run is cancelled.
  ForegroundStep(*platform);
  return true;
}

// Null without a log entry before Initialize, so a pause that arrives early is simply ignored.
NotificationPlatform* GameNotificationsManager::Platform() const {
  return initialized_ ? GetWorld().Services().Get<NotificationPlatform>() : nullptr;
}

NotificationPlatform* GameNotificationsManager::PlatformForCall() const {
  if (!initialized_) {
    LogError("Must call Initialize() first.");
    return nullptr;
  }
  NotificationPlatform* platform = Platform();
  if (!platform) LogError("{0}: the notification platform is gone", GetGameObject().Name());
  return platform;
}

std::optional<LocalNotification> GameNotificationsManager::CreateNotification() const {
  // The platform isn't needed to fill in the record; the check makes creation fail under the same
  // conditions as scheduling.
  if (!PlatformForCall()) return std::nullopt;
  LocalNotification notification;
  notification.ChannelId = channelId_;
  return notification;
}

bool GameNotificationsManager::ScheduleNotification(const LocalNotification& notification) {
  NotificationPlatform* platform = PlatformForCall();
  if (!platform) return false;
  // The caller's notification is const, so a missing channel is filled in on a copy.
  if (notification.ChannelId.empty()) {
    LocalNotification onOurChannel = notification;
    onOurChannel.ChannelId = channelId_;
    platform->Schedule(onOurChannel);
  } else {
    platform->Schedule(notification);
  }
  return true;
}

void GameNotificationsManager::CancelNotification(int id) {
  if (NotificationPlatform* platform = PlatformForCall()) platform->Cancel(id);
}

void GameNotificationsManager::CancelAllNotifications() {
  if (NotificationPlatform* platform = PlatformForCall()) platform->CancelAll();
}

void GameNotificationsManager::DismissNotification(int id) {
  if (NotificationPlatform* platform = PlatformForCall()) platform->Dismiss(id);
}

void GameNotificationsManager::DismissAllNotifications() {
  if (NotificationPlatform* platform = PlatformForCall()) platform->DismissAll();
}

void GameNotificationsManager::OnApplicationPause(bool paused) {
  NotificationPlatform* platform = Platform();
  if (!platform) return;
  inForeground_ = !paused;
  if (paused) {
    platform->OnBackground();
    ScheduleAllNotifications();
  } else {
    ForegroundStep(*platform);
  }
}

void GameNotificationsManager::ForegroundStep(NotificationPlatform& platform) {
  platform.OnForeground();
  World& world = GetWorld();
  Persistence::AddVisitedTime(Persistence::StoreOf(world), world.Clock().Now());
  // Cancels by id rather than with CancelAll, so notifications that callers scheduled under other
  // ids stay pending.
  for (int id : kCancelOrder) platform.Cancel(id);
}

void GameNotificationsManager::ScheduleAllNotifications() {
  // The day entries read up to index 7, so kMinTexts must not drop below 8.
  if (!initialized_ || notificationTexts_.size() < kMinTexts) {
    LogError("Cant show notifications!");
    return;
  }
  World& world = GetWorld();
  const int hour = Persistence::GetMostVisitedTime(Persistence::StoreOf(world));
  const LocalDateTime now = world.Clock().Now();
  // Working in seconds from local midnight lets the day offsets run over month and year ends
  // without calendar arithmetic.
  const int64_t todayMidnight = LocalDateTime{now.year, now.month, now.day, 0, 0, 0}.ToSeconds();

  const auto schedule = [&](int id, size_t titleIndex, int64_t deliverySeconds) {
    std::optional<LocalNotification> notification = CreateNotification();
    if (!notification) return;
    notification->Id = id;
    notification->Title = notificationTexts_[titleIndex];
    // Only the body is unescaped; the title goes out as stored.
    notification->Body = UnescapeText(notificationTexts_[titleIndex + 1]);
    notification->DeliveryTime = LocalDateTime::FromSeconds(deliverySeconds);
    notification->SmallIcon = std::string(kSmallIcon);
    notification->LargeIcon = std::string(kLargeIcon);
    notification->AccentRed = 0;
    notification->AccentGreen = 179;
    notification->AccentBlue = 2;
    notification->AccentAlpha = 255;
    ScheduleNotification(*notification);
  };
  for (const DayNotification& entry : kDayNotifications) {
    // With a favourite hour of 18, id 1 is due tomorrow at 18:00 and id 4 a week from today at
    // 18:00, whatever the time of leaving.
    schedule(entry.id, entry.titleIndex, todayMidnight + entry.days * kSecondsPerDay + hour * kSecondsPerHour);
  }
  // A shorter list drops only this notification; the day-based ones are already scheduled. It
  // counts from the present time, not from midnight: leaving at 20:00 makes it due at 04:00 the
  // next day.
  if (notificationTexts_.size() >= kTextsWithReminder) {
    schedule(kReminderId, kReminderTitleIndex, now.ToSeconds() + kReminderDelaySeconds);
  }
}

}  // namespace pigmenta
