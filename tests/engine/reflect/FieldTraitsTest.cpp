#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"

// Whole numbers written as doubles (CBOR carries them, and nan and infinities too) are range
// checked before they are converted: a conversion out of range would be undefined behaviour.

namespace pigmenta {
namespace {

template <typename T>
bool ReadInto(const Json& value, T& out) {
  ReadContext context("Record", "test data");
  return FieldTraits<T>::Read(value, out, context);
}

TEST(FieldTraits, WholeNumbersAsDoublesAreRangeCheckedFirst) {
  LogCapture quiet;
  const struct {
    double value;
    bool fitsInt32;
  } cases[] = {
      {2147483647.0, true},   {-2147483648.0, true}, {2147483648.0, false},
      {-2147483649.0, false}, {1e300, false},        {-1e300, false},
      {std::numeric_limits<double>::quiet_NaN(), false}, {std::numeric_limits<double>::infinity(), false},
      {0.5, false},           {-0.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    int32_t out = 7;
    EXPECT_EQ(ReadInto(Json(c.value), out), c.fitsInt32);
    if (c.fitsInt32) {
      EXPECT_EQ(out, static_cast<int32_t>(c.value));
    }
  }
  int64_t wide = 0;
  EXPECT_FALSE(ReadInto(Json(9.3e18), wide));
  EXPECT_TRUE(ReadInto(Json(-9223372036854775808.0), wide));
  uint8_t small = 0;
  EXPECT_FALSE(ReadInto(Json(256.0), small));
  EXPECT_FALSE(ReadInto(Json(-1.0), small));
  EXPECT_TRUE(ReadInto(Json(255.0), small));
}

}  // namespace
}  // namespace pigmenta
