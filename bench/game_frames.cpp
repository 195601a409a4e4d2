// Whole frames of the game as a player sees them, on the largest picture (Peacock, about
// 8000 pieces): the level menu over the settled picture, and play with a shell loaded.
// Each iteration is one app frame: the world's frame (input, UI, physics, tweens, every
// renderer drawn offscreen) and the window's present.
//
//   BM_MenuFrame   START, the menu shown over the whole picture
//   BM_PlayFrame   GAME, the catapult loaded and waiting for a pull
//   BM_SolvedPulseFrame  the solved picture's full-colour pulse (the first 60 frames after
//                  the last piece broke: the light rays, the punch, the entries leaving)
//
// Under `valgrind --tool=callgrind --instr-atstart=no` only the measured frames are
// instrumented: the start-up and the picture's load run at full speed, and the profile holds
// nothing but play.
//
// Each also reports heap_mb: the heap in use (malloc's count, the GL driver's CPU side with
// it) while that frame runs on the largest picture; bench/game-heap measures the game's own.
//
// Run from the build tree (bench/bench_game_frames): the bundles are read from ../data.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <memory>

#include "app/AppHost.h"
#include "app/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/flow/LevelCTR.h"
#include "level/Level.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"

namespace pigmenta {
namespace {

constexpr const char* kLargestPicture = "Peacock";

// The player has accepted the terms and sees the first level's menu.
constexpr const char* kToTheMenu = R"([
  {"op":"wait_for","target":"TermsPanel","timeout":10},{"op":"wait","seconds":1},
  {"op":"click","target":"TermsPanel.AcceptButton"},
  {"op":"wait_for","target":"PolyMeshBreakable","timeout":15}])";

class GameFixture {
 public:
  GameFixture() {
    dir_ = std::filesystem::temp_directory_path() / ("pigmenta-bench-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const auto script = dir_ / "script.json";
    FILE* file = std::fopen(script.c_str(), "w");
    std::fputs(kToTheMenu, file);
    std::fclose(file);
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.seed = 3;
    options.dataDir = (dir_ / "data").string();
    options.script = script.string();
    host_ = std::make_unique<AppHost>(options);
    ok_ = host_->Start();
    while (ok_ && host_->RunOneFrame()) {
    }
    controller_ = ok_ ? host_->GetWorld().FindObjectOfType<LevelCTR>() : nullptr;
    ok_ = controller_ != nullptr && host_->Script().ExitStatus() == 0;
    if (!ok_) return;
    controller_->DestroyCurrentLevel();
    controller_->LoadLevel(0, kLargestPicture);
    Frames(4.5);  // the picture flies in, waves and settles; the menu comes up
  }
  ~GameFixture() {
    host_.reset();
    std::filesystem::remove_all(dir_);
  }

  bool Ok() const { return ok_; }
  LevelCTR& Controller() { return *controller_; }
  void Frames(double seconds) {
    for (double t = 0.0; t < seconds; t += 0.02) Frame();
  }
  // The run's own end conditions (the finished script) do not apply here.
  void Frame() {
    World& world = host_->GetWorld();
    world.Frame(0.02);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<AppHost> host_;
  LevelCTR* controller_ = nullptr;
  bool ok_ = false;
};

// The benchmark's frames, then the heap they left.
void MeasureFrames(benchmark::State& state, GameFixture& game) {
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) game.Frame();
  CALLGRIND_STOP_INSTRUMENTATION;
  state.counters["heap_mb"] = FrameStats::HeapMegabytes();
}

GameFixture& Game() {
  static GameFixture fixture;
  return fixture;
}

void BM_MenuFrame(benchmark::State& state) {
  GameFixture& game = Game();
  if (!game.Ok() || game.Controller().CurrentState() != LevelCTR::State::START) {
    state.SkipWithError("the game did not reach the menu of the largest picture");
    return;
  }
  MeasureFrames(state, game);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PlayFrame(benchmark::State& state) {
  GameFixture& game = Game();
  if (!game.Ok()) {
    state.SkipWithError("the game did not start");
    return;
  }
  if (game.Controller().CurrentState() != LevelCTR::State::GAME) {
    game.Controller().StartLevel(true);
    game.Frames(2.5);  // the catapult scales in and loads its first shell
  }
  MeasureFrames(state, game);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SolvedPulseFrame(benchmark::State& state) {
  GameFixture& game = Game();
  Level* level = game.Ok() ? game.Controller().CurrentLevel() : nullptr;
  PolyMeshBreakable* picture = level ? level->GetMeshLevel() : nullptr;
  if (!picture || game.Controller().CurrentState() != LevelCTR::State::GAME) {
    state.SkipWithError("play did not start on the largest picture");
    return;
  }
  for (const Ref<PolyPiece>& piece : picture->Pieces) {
    if (PolyPiece* live = piece.Get()) live->DestroyPolygon();
  }
  MeasureFrames(state, game);
}
BENCHMARK(BM_SolvedPulseFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
}  // namespace pigmenta

BENCHMARK_MAIN();
