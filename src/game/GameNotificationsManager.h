#pragma once
// GameNotificationsManager: the local notifications that call the player back. Each time the
// app goes to the background it schedules up to five messages, timed for the hour of the day
// the player visits most; each time it returns they are cancelled, so a player who comes back
// sees none of them.
//
// The platform adapter is the world's NotificationPlatform service (owned by the app), taken
// at Initialize. Misuse (a call before Initialize, a second Initialize) logs an error line and
// does nothing; no error leaves this component.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

/// The game's notification texts, in pairs of title and body, as Initialize takes them.
inline constexpr std::array<std::string_view, 10> kNotificationTexts = {
    "It's a new day!",
    "Relax with coloring unique art!",
    "Only today!",
    "Don't forget to get your daily bonus!",
    "Got a minute?",
    "Click to see new colorful art...",
    "We miss you!",
    "Come back and relax with new puzzles!",
    "Hello there",
    "Your lives are full! Use them!",
};

/// The channel the game's notifications go to.
inline constexpr std::string_view kNotificationChannelId = "pigmentagame";

class GameNotificationsManager : public Component {
  PG_COMPONENT(GameNotificationsManager)

 public:
  static constexpr std::string_view kChannelName = "Game Channel";
  static constexpr std::string_view kChannelDescription = "Generic notifications";
  static constexpr std::string_view kSmallIcon = "ic_stat_mail";
  static constexpr std::string_view kLargeIcon = "big";
  /// Fewer texts than this and nothing is scheduled; ten give the fifth notification too.
  static constexpr size_t kMinTexts = 8;
  static constexpr size_t kTextsWithReminder = 10;

  /// Keeps the texts (pairs of title and body), registers the channel `NChannel` ("Game
  /// Channel", high importance) and runs the foreground step, which records a visit and
  /// cancels whatever an earlier run left scheduled. False, with an error line, when already
  /// initialised or when the world has no NotificationPlatform (then nothing is kept).
  bool Initialize(std::string_view NChannel, std::vector<std::string> notificationStrings);
  bool Initialized() const { return initialized_; }

  /// A new empty notification on the manager's channel; nothing (with an error line) before
  /// Initialize.
  std::optional<LocalNotification> CreateNotification() const;
  /// Hands `notification` to the platform (an empty channel means the manager's). False,
  /// with an error line, before Initialize.
  bool ScheduleNotification(const LocalNotification& notification);

  // Forwarded to the platform; before Initialize they log an error line and do nothing.
  void CancelNotification(int id);
  void CancelAllNotifications();
  void DismissNotification(int id);
  void DismissAllNotifications();

  /// Going to the background schedules the notifications; returning cancels them.
  void OnApplicationPause(bool paused) override;

  /// Schedules the notifications (see the .cpp for the table). Fewer than 8 texts, or a call
  /// before Initialize, logs "Cant show notifications!" and schedules nothing.
  void ScheduleAllNotifications();

  /// The platform adapter; nullptr before Initialize (or once the app has removed it).
  NotificationPlatform* Platform() const;
  bool InForeground() const { return inForeground_; }
  const std::vector<std::string>& NotificationTexts() const { return notificationTexts_; }
  const std::string& ChannelId() const { return channelId_; }

 private:
  /// Runs when the app returns, and once at Initialize.
  void ForegroundStep(NotificationPlatform& platform);
  /// The platform for a forwarded call, or nullptr with the error line when not allowed yet.
  NotificationPlatform* PlatformForCall() const;

  bool initialized_ = false;
  bool inForeground_ = true;
  std::string channelId_;
  std::vector<std::string> notificationTexts_;
};

}  // namespace pigmenta
