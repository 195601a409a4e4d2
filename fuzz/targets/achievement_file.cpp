// The achievement progress file (CBOR of a fixed record).
#include <span>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "state/AchievementProgressData.h"
#include "state/BinarySerializer.h"

PG_FUZZ_TARGET(achievement_file) {
  std::string failure;
  pigmenta::BinarySerializer::FromByteArray<pigmenta::AchievementProgressData>(std::span<const uint8_t>(data, size),
                                                                              failure);
  return 0;
}
