// Cost of the save store around a pause: going to the background scrambles and stores the
// profile (one committed preferences write) and rewrites the achievement file atomically;
// start-up reads both back. The pause save runs inside the synchronous pause hook, so this
// is time the app spends before it is suspended. Runs on files in the system's temporary
// folder: the figures include that disk's flush cost. The codec-only cases leave the disk out.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/Preferences.h"
#include "state/BinarySerializer.h"
#include "state/ProfileScrambler.h"
#include "state/SaveManager.h"

namespace {

using namespace pigmenta;

// A world with an on-disk store and data folder in a fresh folder, removed after.
class BenchSave {
 public:
  BenchSave() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pigmenta-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    auto& folders = world_.Services().Add(std::make_unique<AppFolders>(folder_ + "/data", folder_ + "/cache"));
    world_.Services().Add(Preferences::Open(folders.DataPath("preferences.sqlite")));
    save_ = world_.CreateObject("GameRoot")->AddComponent<SaveManager>();
  }
  BenchSave(const BenchSave&) = delete;
  BenchSave& operator=(const BenchSave&) = delete;
  ~BenchSave() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  SaveManager& Save() { return *save_; }

 private:
  std::string folder_;
  World world_;
  SaveManager* save_ = nullptr;
};

UserProfile Profile() {
  UserProfile profile;
  profile.CurrentLevel = 38;
  profile.TotalLevel = 212;
  profile.AddRes(ResType::HEALTH, 5);
  profile.AddRes(ResType::GEMS, 1840);
  return profile;
}

// About what the game keeps: a dozen permanent achievements and three daily ones.
AchievementProgressData Progress() {
  AchievementProgressData data;
  for (int i = 0; i < 15; ++i) {
    AchievementProgress record("Achievement" + std::to_string(i));
    record.Level = i % 4;
    record.Progress = IntInt{i * 7, 100};
    record.Reward = Resource(ResType::GEMS, 25);
    (i < 12 ? data.Permanent : data.Daily).push_back(record);
  }
  data.DailyGenerated = LocalDateTime{2027, 1, 5, 0, 0, 0};
  return data;
}

void BM_PauseSave(benchmark::State& state) {
  BenchSave bench;
  const UserProfile profile = Profile();
  const AchievementProgressData progress = Progress();
  for (auto _ : state) bench.Save().Save(&profile, &progress);
}
BENCHMARK(BM_PauseSave)->Unit(benchmark::kMillisecond);

void BM_LoadAtStartUp(benchmark::State& state) {
  BenchSave bench;
  const UserProfile profile = Profile();
  const AchievementProgressData progress = Progress();
  bench.Save().Save(&profile, &progress);
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.Save().LoadUserProfile());
    benchmark::DoNotOptimize(bench.Save().GetAchievementProgressData());
  }
}
BENCHMARK(BM_LoadAtStartUp)->Unit(benchmark::kMicrosecond);

void BM_ProfileScrambleAndUnscramble(benchmark::State& state) {
  const UserProfile profile = Profile();
  const std::string key(47, 'k');
  std::string failure;
  for (auto _ : state) {
    const std::string stored = ProfileScrambler::Scramble(profile, key);
    benchmark::DoNotOptimize(ProfileScrambler::Unscramble(stored, key, failure));
  }
}
BENCHMARK(BM_ProfileScrambleAndUnscramble)->Unit(benchmark::kMicrosecond);

void BM_ProgressEncodeAndDecode(benchmark::State& state) {
  const AchievementProgressData progress = Progress();
  std::string failure;
  for (auto _ : state) {
    const Bytes bytes = BinarySerializer::ToByteArray(progress);
    benchmark::DoNotOptimize(BinarySerializer::FromByteArray<AchievementProgressData>(bytes, failure));
  }
  state.counters["bytes"] = static_cast<double>(BinarySerializer::ToByteArray(progress).size());
}
BENCHMARK(BM_ProgressEncodeAndDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
