#pragma once
// The options of a headless game run as the app tests start it: a fixed step, a phone-sized
// portrait window and a chosen seed, so a run plays the same every time.

#include <cstdint>
#include <filesystem>

#include "app/AppOptions.h"

namespace pigmenta::testing {

inline AppOptions PhoneRunOptions(const std::filesystem::path& dataDir, uint64_t seed) {
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.seed = seed;
  options.width = 270;
  options.height = 480;
  options.dataDir = dataDir.string();
  return options;
}

}  // namespace pigmenta::testing
