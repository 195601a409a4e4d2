#include <gtest/gtest.h>

#include <vector>

#include "ui/TimeSpanText.h"

namespace pigmenta {
namespace {

TEST(TimeSpanText, MinutesAndSecondsWithHoursDropped) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, "00:00"},     {59, "00:59"},    {60, "01:00"},     {1500, "25:00"},
      {3599, "59:59"},  {3600, "00:00"},  {3903, "05:03"},   {-1, "00:00"},
      {90061, "01:01"},  // a day, an hour, a minute and a second
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace pigmenta
