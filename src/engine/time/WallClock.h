#pragma once
// WallClock: the local date and time the game sees (daily bonus, refills, time stamps).
// It follows the system clock unless set (`--clock`, scripts, tests); once set it runs on
// with game time, so a scripted day is reproducible. Advance moves it without moving time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pigmenta {

/// A local civil date and time, to the second.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;

  /// Seconds since 0001-01-01 00:00:00 (the zero date), in civil time.
  int64_t ToSeconds() const;
  static LocalDateTime FromSeconds(int64_t seconds);
  /// Days since 0001-01-01.
  int64_t DayNumber() const { return ToSeconds() / 86400; }
  /// 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  /// Parses "YYYY-MM-DDTHH:MM[:SS]" (a space may stand for the T); nothing on bad input.
  static std::optional<LocalDateTime> ParseIso(std::string_view text);
  std::string ToIso() const;
  static bool IsValidDate(int year, int month, int day);
};

class WallClock {
 public:
  /// The current local time.
  LocalDateTime Now() const { return LocalDateTime::FromSeconds(NowSeconds()); }
  int64_t NowSeconds() const;
  /// From now on the clock reads `time`, then runs with game time.
  void Set(const LocalDateTime& time);
  /// Moves the clock forward (or back) without moving game time.
  void Advance(double seconds) {
    offsetSeconds_ += seconds;
    if (advanceObserver_) advanceObserver_(seconds);
  }
  /// Called with every Advance: a recorded run keeps them to move the clock the same way again.
  void SetAdvanceObserver(std::function<void(double seconds)> observer) { advanceObserver_ = std::move(observer); }
  /// Called by the World each frame with the game time step.
  void OnGameTime(double deltaSeconds) { if (isSet_) offsetSeconds_ += deltaSeconds; }
  bool IsSet() const { return isSet_; }

 private:
  bool isSet_ = false;
  int64_t baseSeconds_ = 0;
  double offsetSeconds_ = 0.0;
  std::function<void(double)> advanceObserver_;
};

}  // namespace pigmenta
