// Automation scripts: loading one checks every step's shape.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/automation/ScriptRunner.h"

PG_FUZZ_TARGET(script) {
  pigmenta::ScriptRunner runner;
  runner.Load(std::string(pigmenta::fuzz::Text(data, size)), "fuzzed");
  return 0;
}
