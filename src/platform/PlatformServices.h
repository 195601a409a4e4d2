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
//   AnalyticsSink         named events with parameters, to one analytics service
//   LinkOpener            opens an https address in the browser
//
// Every call is made on the main thread; asynchronous answers arrive on it too (polled from
// the frame loop), never from another thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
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
  /// Starts a check; `answer(reachable)` is called exactly once, from Poll, on the main thread.
  virtual void Check(std::function<void(bool reachable)> answer) = 0;
  /// Advances pending checks; called every frame.
  virtual void Poll() = 0;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Event(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Opens an https:// address; anything else is refused with an error line.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace pigmenta
