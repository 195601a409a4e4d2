// Cost of the notifications around a pause: going to the background schedules five
// notifications (each rewrites the desktop schedule file atomically), returning records a
// visit in the preferences store and cancels them (five more rewrites). Both run inside the
// synchronous pause hooks, so this is time the app spends before it is suspended. Runs on
// files in the system's temporary folder: the figures include that disk's flush cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/Preferences.h"
#include "game/GameNotificationsManager.h"
#include "platform/desktop/DesktopNotificationPlatform.h"
#include "state/Persistence.h"

namespace {

using namespace pigmenta;

// A world with an on-disk store and the desktop platform in a fresh folder, removed after.
class BenchGame {
 public:
  BenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pigmenta-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    auto& folders = world_.Services().Add(std::make_unique<AppFolders>(folder_ + "/data", folder_ + "/cache"));
    store_ = &world_.Services().Add(Preferences::Open(folders.DataPath("preferences.sqlite")));
    world_.Services().Add<NotificationPlatform>(std::make_unique<DesktopNotificationPlatform>(folders, world_.Clock()));
    world_.Clock().Set({2027, 1, 5, 9, 0, 0});
    manager_ = world_.CreateObject("GameRoot")->AddComponent<GameNotificationsManager>();
    manager_->Initialize(kNotificationChannelId, {kNotificationTexts.begin(), kNotificationTexts.end()});
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
  ~BenchGame() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  World& GetWorld() { return world_; }
  Preferences& Store() { return *store_; }

 private:
  std::string folder_;
  World world_;
  Preferences* store_ = nullptr;
  GameNotificationsManager* manager_ = nullptr;
};

void BM_NotificationsGoToBackground(benchmark::State& state) {
  BenchGame game;
  for (auto _ : state) {
    game.GetWorld().SetPaused(true);
    state.PauseTiming();
    game.GetWorld().Clock().Advance(3600);  // every return counts a visit
    game.GetWorld().SetPaused(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NotificationsGoToBackground)->Unit(benchmark::kMillisecond);

void BM_NotificationsReturnToForeground(benchmark::State& state) {
  BenchGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.GetWorld().SetPaused(true);
    game.GetWorld().Clock().Advance(3600);
    state.ResumeTiming();
    game.GetWorld().SetPaused(false);
  }
}
BENCHMARK(BM_NotificationsReturnToForeground)->Unit(benchmark::kMillisecond);

void BM_PersistenceMostVisitedHour(benchmark::State& state) {
  auto store = Preferences::InMemory();
  for (int hour = 0; hour < 24; ++hour) {
    for (int visits = 0; visits <= hour % 5; ++visits) {
      Persistence::AddVisitedTime(store.get(), LocalDateTime{2027, 1, 1 + visits, hour, 0, 0});
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(Persistence::GetMostVisitedTime(store.get()));
}
BENCHMARK(BM_PersistenceMostVisitedHour)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
