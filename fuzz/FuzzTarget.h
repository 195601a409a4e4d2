#pragma once
// One fuzz target: a function that takes any bytes and must neither crash nor trip a
// sanitizer, whatever they are. Each target file writes
//
//   PG_FUZZ_TARGET(name, "seed pattern", ...) { ... use data, size ...; return 0; }
//
// and is built two ways from the same source:
//  - with PIGMENTA_LIBFUZZER (the clang build behind -DPIGMENTA_FUZZ=ON), the target
//    becomes LLVMFuzzerTestOneInput of its own fuzz_<name> program;
//  - otherwise it registers itself with the replay driver (fuzz_replay, run by ctest in
//    every build, the sanitizer build included), which feeds it its seeds and every crash
//    reproducer kept in fuzz/crashes/<name>/.
//
// Seed patterns are "folder/*.ext" (or one file), relative to the source tree, or to the
// build tree when they start with "@build/": the shipped files the target's reader reads.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pigmenta::fuzz {

using TargetFunction = int (*)(const uint8_t* data, size_t size);

struct Target {
  std::string name;
  TargetFunction run;
  std::vector<std::string> seeds;
};

/// Every target linked into the program, in registration order.
std::vector<Target>& Targets();

struct Registrar {
  Registrar(const char* name, TargetFunction run, std::initializer_list<const char*> seeds) {
    Targets().push_back({name, run, std::vector<std::string>(seeds.begin(), seeds.end())});
  }
};

}  // namespace pigmenta::fuzz

#ifdef PIGMENTA_LIBFUZZER
#define PG_FUZZ_ENTRY(name, ...) \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return PgFuzz_##name(data, size); }
#else
#define PG_FUZZ_ENTRY(name, ...) \
  static const ::pigmenta::fuzz::Registrar pgFuzzRegistrar_##name(#name, &PgFuzz_##name, {__VA_ARGS__});
#endif

#define PG_FUZZ_TARGET(name, ...)                              \
  static int PgFuzz_##name(const uint8_t* data, size_t size); \
  PG_FUZZ_ENTRY(name, __VA_ARGS__)                             \
  static int PgFuzz_##name(const uint8_t* data, size_t size)
