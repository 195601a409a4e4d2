#pragma once
// Countdown texts of the panels and counters. A span is printed by its components, as the
// game's time formats do: "mm\:ss" gives the minutes and seconds of the span (hours dropped,
// so 1 h 5 min 3 s reads "05:03"). A negative span is never printed: it reads as zero.
#include <cstdint>
#include <string>

namespace pigmenta {

/// `seconds` as "mm:ss", two digits each, hours dropped; negative spans give "00:00".
std::string FormatMinutesSeconds(int64_t seconds);
/// `seconds` as "hh:mm:ss", hours 0-23 (days dropped); negative spans give "00:00:00".
std::string FormatHoursMinutesSeconds(int64_t seconds);

}  // namespace pigmenta
