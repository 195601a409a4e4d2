// Cost of the preferences store: a committed write (one transaction, flushed to disk) and a
// read. Runs on a file in the system's temporary folder, so the write figure is that disk's
// flush cost.

#include "engine/storage/Preferences.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A store in a fresh folder, removed with the folder afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pigmenta-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    store_ = pigmenta::Preferences::Open(folder_ + "/prefs.db");
    // A realistic table: the game's keys, the profile among them.
    for (int i = 0; i < 20; ++i) store_->SetInt("Key" + std::to_string(i), i);
    store_->SetString("USER_PROFILE", std::string(400, 'p'));
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  ~BenchStore() {
    store_.reset();
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  pigmenta::Preferences& Store() { return *store_; }

 private:
  std::string folder_;
  std::unique_ptr<pigmenta::Preferences> store_;
};

void BM_PreferencesSetIntCommitted(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Store().IsPersistent()) state.SkipWithError("no database file");
  std::int64_t value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bench.Store().SetInt("DailyBonusCount", ++value));
}
BENCHMARK(BM_PreferencesSetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSetStringProfileCommitted(benchmark::State& state) {
  BenchStore bench;
  std::string profile(400, 'p');
  for (auto _ : state) {
    profile[static_cast<size_t>(state.iterations()) % profile.size()] ^= 1;
    benchmark::DoNotOptimize(bench.Store().SetString("USER_PROFILE", profile));
  }
}
BENCHMARK(BM_PreferencesSetStringProfileCommitted)->Unit(benchmark::kMicrosecond);

void BM_PreferencesGetInt(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("Key7", -1));
}
BENCHMARK(BM_PreferencesGetInt);

void BM_PreferencesOpen(benchmark::State& state) {
  BenchStore bench;
  const std::string path = bench.Store().Path();
  for (auto _ : state) benchmark::DoNotOptimize(pigmenta::Preferences::Open(path));
}
BENCHMARK(BM_PreferencesOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
