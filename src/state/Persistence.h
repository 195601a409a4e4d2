#pragma once
// Persistence: the time-stamp encoding, the language choice and the visit-hour record, all
// kept in the preferences store. Class-level functions that take the store (and, where the
// present moment matters, the time) explicitly, so callers and tests decide which store and
// which clock they mean.
//
// Time stamps are local civil times written to the minute as "MM/dd/yyyy HH:mm" with ASCII
// digits whatever the locale; the zero date (0001-01-01 00:00) stands for never.
//
// A null store is tolerated everywhere (some worlds run without one): the call logs an error
// line and reads as the default or writes nothing. Main thread only, like the store.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/WallClock.h"

namespace pigmenta {

class Preferences;
class World;

class Persistence {
 public:
  /// The stamp pattern, for messages and documentation; formatting does not read it.
  static constexpr std::string_view kTimePattern = "MM/dd/yyyy HH:mm";
  /// Never: what a missing, empty or unreadable stamp reads as.
  static constexpr LocalDateTime kZeroDate{1, 1, 1, 0, 0, 0};
  /// Visits closer together than this (seconds) count once.
  static constexpr int64_t kVisitGapSeconds = 30 * 60;
  /// The hour the notifications use when no visit has been recorded.
  static constexpr int kDefaultVisitHour = 11;

  static constexpr std::string_view kLangKey = "Lang";
  static constexpr std::string_view kLastActiveTimeKey = "LastActiveTime";
  static constexpr std::string_view kVisitedTimeKey = "VisitedTime";

  /// "Lang" values.
  static constexpr int kLangEnglish = 0;
  static constexpr int kLangRussian = 1;

  /// Entries of the visit record: one per hour of the local day.
  static constexpr size_t kHoursPerDay = 24;

  /// The store registered in `world`, or nullptr.
  static Preferences* StoreOf(const World& world);

  /// `time` in the stamp pattern, seconds dropped ("01/06/2027 09:00").
  static std::string FormatTime(const LocalDateTime& time);
  /// Stores `time` under `key` in the stamp pattern. A time outside the years 1-9999 cannot
  /// be written in the pattern: it logs an error line and stores nothing.
  static void SaveTimeToPersist(Preferences* store, std::string_view key, const LocalDateTime& time);
  /// The zero date for empty text; the parsed time (seconds 0) when `text` matches the stamp
  /// pattern exactly and names a real date and time; otherwise logs "Error parsing Time!" and
  /// gives the zero date.
  static LocalDateTime GetTimeFromPersist(std::string_view text);
  /// GetTimeFromPersist of the text stored under `key`; the zero date when the key is absent.
  /// A key holding an integer is unreadable as a stamp and logs "Error parsing Time!".
  static LocalDateTime GetTimeFromPersistByKey(const Preferences* store, std::string_view key);

  /// Whether the player has ever chosen a language ("Lang" exists).
  static bool IsHasSavedLang(const Preferences* store);
  /// The chosen language (kLangEnglish or kLangRussian); English when never chosen or when
  /// the stored value is not a known language (with a warning line).
  static int Lang(const Preferences* store);
  /// Stores the language choice; a value that is not a known language logs an error line and
  /// stores nothing.
  static void SetLang(Preferences* store, int lang);

  /// Counts a visit that begins at `now` (local time): nothing when the last counted visit
  /// lies less than 30 minutes away; otherwise the visit record's entry for the hour of `now`
  /// grows by one and "LastActiveTime" becomes `now`.
  static void AddVisitedTime(Preferences* store, const LocalDateTime& now);
  /// The hour of the day (0-23) with the most counted visits, the lowest on a tie; 11 when no
  /// record exists or it cannot be read; 0 for a record of fewer than 2 entries.
  static int GetMostVisitedTime(const Preferences* store);
  /// When the last visit was counted; the zero date when never.
  static LocalDateTime GetLastActiveTime(const Preferences* store);
  /// Marks `now` as the time of the last counted visit.
  static void SetLastActiveTime(Preferences* store, const LocalDateTime& now);
  /// The same with the clock's current local time.
  static void SetLastActiveTime(Preferences* store, const WallClock& clock) { SetLastActiveTime(store, clock.Now()); }
};

}  // namespace pigmenta
