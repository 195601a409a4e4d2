/*
 * Does the arithmetic of wallet entries, clamping the amount after each change, and gives ranges
 * and resource types their text forms.
 */
#include "config/SharedTypes.h"

#include <algorithm>

#include <fmt/format.h>

namespace pigmenta {

std::string IntInt::ToString() const { return fmt::format("[{0}-{1}]", I1, I2); }

const char* ToString(ResType type) { return type == ResType::HEALTH ? "HEALTH" : "GEMS"; }

Resource::Resource(ResType type, int32_t amount) : Type(type) { Add(amount); }

void Resource::Add(int32_t num) {
  if (!Amount) {
    Amount = IntInt{num, kUnbounded};
  } else {
    // 64-bit sum, then clamp: a large reward never wraps round to a debt.
    const int64_t sum = static_cast<int64_t>(Amount->I1) + num;
    Amount->I1 = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), kUnbounded));
  }
  ClampRess();
}

bool Resource::Remove(int32_t num) {
  if (!Amount || Amount->I1 < num) return false;
  Amount->I1 -= num;
  ClampRess();
  return true;
}

// With {3, 10}, Add(20) reaches 23 and is cut to 10, while Add(-5) reaches -2 and is raised to 0.
void Resource::ClampRess() {
  if (!Amount) return;
  if (Amount->I1 > Amount->I2) Amount->I1 = Amount->I2;
  if (Amount->I1 < 0) Amount->I1 = 0;
}

}  // namespace pigmenta
