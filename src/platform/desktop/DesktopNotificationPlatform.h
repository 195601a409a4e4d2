#pragma once
// Local notifications on a desktop: nothing pops up, but the channels and every scheduled
// notification are kept and written to "notifications.json" in the data folder whenever
// they change, so a tester can read what a phone would deliver, and when. The file is
// replaced atomically, so it is always whole, and it is read back at start, as a phone keeps
// its schedule across runs of the app.
//
// A notification counts as delivered (in the tray) once the clock has reached its delivery
// time; Dismiss removes only those. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"

namespace pigmenta {

class AppFolders;
class WallClock;

class DesktopNotificationPlatform final : public NotificationPlatform {
 public:
  static constexpr const char* kScheduleFileName = "notifications.json";

  /// Reads the schedule left by an earlier run from the data folder of `folders`. Both
  /// arguments must outlive the platform. A schedule file that cannot be read is reported
  /// with a warning line and replaced at the next change.
  DesktopNotificationPlatform(AppFolders& folders, const WallClock& clock);

  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  void Dismiss(int id) override;
  void DismissAll() override;
  void OnBackground() override;
  void OnForeground() override;
  std::vector<LocalNotification> Scheduled() const override;

  /// The registered channels, by id.
  std::vector<NotificationChannel> Channels() const;
  bool IsInForeground() const { return inForeground_; }
  /// The schedule file; empty when the data folder gave no usable path.
  const std::string& SchedulePath() const { return path_; }

 private:
  void Load();
  void Write() const;
  bool IsDelivered(const LocalNotification& notification) const;

  const WallClock& clock_;
  std::string path_;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, LocalNotification> scheduled_;
  bool inForeground_ = true;
};

}  // namespace pigmenta
