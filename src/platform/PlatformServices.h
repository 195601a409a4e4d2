#pragma once
// The device services the game needs from its platform, each behind a small interface.
// A port (Android, later) provides one implementation of each; the desktop ones live in
// platform/desktop/. What a port must provide:
//
//   SystemLanguage        the device language ("en", "ru", ...)
//   Haptics               a light impulse, with a global on/off switch
//   NotificationPlatform  local notifications on a channel, scheduled for a local time
//   ShareSheet            hands one image file to the system's share sheet
//   ReviewService         the store's in-app review prompt
//   Connectivity          "is the network reachable?", answered asynchronously
//   AnalyticsSink         named events with parameters, to one analytics service (two of
//                         them: attribution and statistics, held by AnalyticsSinks)
//   RewardedVideoNetwork  loads and shows rewarded videos, reporting reward and close
//   LinkOpener            opens an https address in the browser
//
// Every call is made on the main thread; asynchronous answers arrive on it too (polled from
// the frame loop), never from another thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/time/WallClock.h"

namespace pigmenta {

class SystemLanguage {
 public:
  virtual ~SystemLanguage() = default;
  /// Two-letter lower-case ISO 639-1 code of the device language, "en" when unknown.
  virtual std::string LanguageCode() const = 0;
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  /// A light impulse; does nothing while switched off.
  virtual void LightImpulse() = 0;
  /// How many impulses were fired while on (for tests and dumps).
  int ImpulseCount() const { return impulses_; }

 protected:
  void CountImpulse() { ++impulses_; }

 private:
  bool enabled_ = true;
  int impulses_ = 0;
};

/// A local notification as the game fills it.
struct LocalNotification {
  int Id = 0;  // a later notification with the same id replaces it
  std::string Title;
  std::string Body;
  LocalDateTime DeliveryTime;  // local civil time
  std::string SmallIcon;       // name of the small (status bar) icon resource
  std::string LargeIcon;       // name of the large icon resource
  std::string ChannelId;       // a channel registered before scheduling
  uint8_t AccentRed = 0, AccentGreen = 0, AccentBlue = 0, AccentAlpha = 255;
  bool operator==(const LocalNotification&) const = default;
};

/// A category of notifications the player can switch off in the system settings.
struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  bool HighImportance = false;
  bool operator==(const NotificationChannel&) const = default;
};

class NotificationPlatform {
 public:
  virtual ~NotificationPlatform() = default;
  /// Registers a channel, or updates the one with the same id.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules delivery at the notification's local time, replacing one with the same id.
  /// A notification on a channel that was never registered is refused with an error line.
  virtual void Schedule(const LocalNotification& notification) = 0;
  /// Removes a notification whether it is pending or already delivered; an unknown id does
  /// nothing.
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  /// Removes a delivered notification from the tray; a pending one stays scheduled.
  virtual void Dismiss(int id) = 0;
  virtual void DismissAll() = 0;
  /// The app goes to the background / returns to the foreground.
  virtual void OnBackground() = 0;
  virtual void OnForeground() = 0;
  /// Every notification scheduled and not cancelled or dismissed, by id.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// Offers the image file for sharing; false when the platform cannot.
  virtual bool ShareImage(const std::string& pngPath, const std::string& text) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual bool IsAvailable() const = 0;
  /// Asks for the prompt; `done(shown)` is called once.
  virtual void RequestReview(std::function<void(bool shown)> done) = 0;
};

class Connectivity {
 public:
  virtual ~Connectivity() = default;
  /// The https address the check asks; the game hands it over once its settings are loaded.
  virtual void SetCheckAddress(const std::string& /*url*/) {}
  /// Starts a check; `answer(reachable)` is called exactly once, from Poll, on the main thread.
  virtual void Check(std::function<void(bool reachable)> answer) = 0;
  /// Advances pending checks; called every frame.
  virtual void Poll() = 0;
};

/// A parameter value as an analytics service receives it: a number or a text.
using AnalyticsValue = std::variant<int64_t, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  /// Starts the service with the game's key (never logged). Events before Start are sent too.
  virtual void Start(const std::string& key) = 0;
  /// Sends one named event. Never blocks and never fails the caller: a service that cannot
  /// send reports it in its own log.
  virtual void Event(const std::string& name, const AnalyticsParams& parameters) = 0;
};

/// The two analytics services the game reports to; either may be missing.
struct AnalyticsSinks {
  std::unique_ptr<AnalyticsSink> Attribution;
  std::unique_ptr<AnalyticsSink> Metrics;
};

/// What a rewarded video promises, for networks that show it (the desktop's simulated video
/// writes it on the screen); real networks ignore it.
struct RewardPreview {
  std::string Icon;     // sprite name of the reward ("GEMS", "HEALTH", a shell's)
  std::string Amount;   // the amount as shown: "+20", "x3"
  std::string Caption;  // localised line above it
};

/// The notifications of a rewarded-video network, delivered on the main thread from Poll
/// (or from Show, for a video that cannot be displayed). `adUnit` names the loaded video.
class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedLoaded(const std::string& adUnit) = 0;
  virtual void OnRewardedLoadFailed(const std::string& adUnit, int errorCode) = 0;
  /// The player watched long enough: the reward is earned (the video may still be on screen).
  virtual void OnRewardedGranted(const std::string& adUnit) = 0;
  /// The video left the screen, after the reward or before it.
  virtual void OnRewardedClosed(const std::string& adUnit) = 0;
  virtual void OnRewardedDisplayFailed(const std::string& adUnit, int errorCode) = 0;
};

class RewardedVideoNetwork {
 public:
  virtual ~RewardedVideoNetwork() = default;
  /// Starts the network with the game's key (never logged); `listener` (may be null to stop
  /// listening) receives every later notification and must outlive its registration.
  virtual void Initialize(const std::string& key, RewardedVideoListener* listener) = 0;
  virtual void SetListener(RewardedVideoListener* listener) = 0;
  /// Starts loading the next video; a load already running or a video already loaded stays.
  virtual void Load() = 0;
  /// A video is loaded and can be shown now.
  virtual bool IsLoaded() const = 0;
  /// A video is on screen.
  virtual bool IsShowing() const = 0;
  /// Shows the loaded video; does nothing when none is loaded.
  virtual void Show(const std::string& placement, const RewardPreview& preview) = 0;
  /// Advances loading and delivers notifications; called every frame with the game step.
  virtual void Poll(double seconds) = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Opens an https:// address; anything else is refused with an error line.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace pigmenta
