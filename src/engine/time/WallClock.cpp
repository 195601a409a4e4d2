/*
 * Converts between civil dates and seconds counted from 0001-01-01, and works out the time the
 * game sees. Dates pass through a day number: DaysFromCivil and CivilFromDays are inverses, and
 * LocalDateTime adds the time of day with 86400 seconds to every day. WallClock sums a base and an
 * offset. Until Set is called the base is read from the system on each query; afterwards it is
 * fixed and game time feeds the offset. Advance changes the offset in both cases.
 */
#include "engine/time/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace pigmenta {
namespace {

// Days from civil, after Howard Hinnant's public-domain algorithm, shifted so that
// 0001-01-01 is day 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  // 0001-01-01 thus becomes year 0, day 306 of a year starting in March, and the shifts in the
  // return line bring it to 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The -3 wraps in unsigned arithmetic and comes out right: March gives 0, January 10.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections keep a leap day in its own year: day 1460 gives (1460 - 1) / 365 = 3, where a
  // plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Moves January and February back into the calendar year they belong to.
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// Rounds down where C++ rounds toward zero. One second before the zero date is then day -1 with
// 86399 seconds left, 23:59:59, and not a negative time on day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t LocalDateTime::ToSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
  LocalDateTime t;
  const int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  rest %= 3600;
  t.minute = static_cast<int>(rest / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// The 8 is 1 for Monday plus 7 to keep days before the zero date from going negative: day 0 gives
// 1, day -1 gives 7 % 7 = 0, a Sunday.
int LocalDateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((FloorDiv(ToSeconds(), 86400) % 7 + 8) % 7);
}

bool LocalDateTime::IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int max = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= max;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
  LocalDateTime t;
  char separator = 0;
  int consumed = 0;
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &t.year, &t.month, &t.day, &separator,
                                 &t.hour, &t.minute, &consumed);
  // %n is not counted, so six means three date parts, the separator, hour and minute.
  if (fields != 6 || (separator != 'T' && separator != ' ')) return std::nullopt;
  std::string_view rest = text.substr(static_cast<size_t>(consumed));
  if (!rest.empty()) {
    int secondsConsumed = 0;
    // The seconds must use up the whole remainder: ":30" consumes 3 of 3 characters, while ":30Z"
    // is refused.
    if (std::sscanf(copy.c_str() + consumed, ":%2d%n", &t.second, &secondsConsumed) != 1 ||
        static_cast<size_t>(secondsConsumed) != rest.size()) {
      return std::nullopt;
    }
  }
  // %2d also reads a sign, as in "-1", hence the tests for negative values.
  if (!IsValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
      t.minute < 0 || t.second < 0) {
    return std::nullopt;
  }
  return t;
}

std::string LocalDateTime::ToIso() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

int64_t WallClock::NowSeconds() const {
  int64_t base = baseSeconds_;
  if (!isSet_) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    base = LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec}
               .ToSeconds();
  }
  // A hair of tolerance: ten 0.1 s frames must make a whole second despite rounding.
  return base + static_cast<int64_t>(std::floor(offsetSeconds_ + 1e-6));
}

// Dropping the offset discards earlier Advance calls, so the clock reads exactly `time` next.
void WallClock::Set(const LocalDateTime& time) {
  isSet_ = true;
  baseSeconds_ = time.ToSeconds();
  offsetSeconds_ = 0.0;
}

}  // namespace pigmenta
