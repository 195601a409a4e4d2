#include "FuzzSupport.h"

#include "FuzzTarget.h"
#include "engine/core/Log.h"

namespace pigmenta::fuzz {
namespace {

// Bad input is what a fuzzer feeds: its error lines would only slow every run down.
const bool kSilenced = [] {
  SetConsoleLogLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
  return true;
}();

}  // namespace

std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

}  // namespace pigmenta::fuzz
