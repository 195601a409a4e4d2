/*
 * Formats second counts as clock texts by splitting them with division and remainder.
 */
#include "ui/TimeSpanText.h"

#include <fmt/format.h>

namespace pigmenta {

std::string FormatMinutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

// 90061 s is 1 day, 1 h, 1 min and 1 s and gives "01:01:01".
std::string FormatHoursMinutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

}  // namespace pigmenta
