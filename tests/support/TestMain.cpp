#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on captured lines; the console stays quiet unless something is wrong.
  pigmenta::SetConsoleLogLevel(pigmenta::LogLevel::Warning);
  return RUN_ALL_TESTS();
}
