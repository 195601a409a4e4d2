// The sound manager's costs: loading every shipped clip at set-up (what start-up pays), and
// a play request, accepted or refused by its repeat delay (a big explosion breaks hundreds
// of pieces in one step, and each asks for its sound). Measured on the dummy driver with
// the shipped "general" bundle of the build tree.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentBundles.h"
#include "engine/content/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "services/SoundManager.h"

namespace {

using namespace pigmenta;

struct Rig {
  Rig() {
    SetConsoleLogLevel(LogLevel::Warning);
    audio = &world.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.headless = true}));
    ContentBundlesOptions options;
    if (auto folder = FindShippedDataFolder(DefaultDataFolderSearch())) options.dataDir = *folder;
    bundles = &world.Services().Add(std::make_unique<ContentBundles>(options));
    world.Services().Add(Preferences::InMemory());
    sound = world.CreateObject("GameRoot")->AddComponent<SoundManager>();
  }
  World world;
  AudioSystem* audio = nullptr;
  ContentBundles* bundles = nullptr;
  SoundManager* sound = nullptr;
};

void BM_LoadShippedSounds(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    SoundLibrary library = SoundLibrary::Load(*rig.bundles, SoundManager::kSoundBundle);
    benchmark::DoNotOptimize(library.Music);
    if (library.ClipCount() == 0) state.SkipWithError("no sounds in the shipped bundle");
  }
}
BENCHMARK(BM_LoadShippedSounds)->Unit(benchmark::kMillisecond);

void BM_PlaySoundRefusedByItsDelay(benchmark::State& state) {
  Rig rig;
  rig.sound->Init();
  rig.sound->PlaySound(SoundType::VFX_PIECE_EXPL_FEW);
  for (auto _ : state) benchmark::DoNotOptimize(rig.sound->PlaySound(SoundType::VFX_PIECE_EXPL_FEW));
}
BENCHMARK(BM_PlaySoundRefusedByItsDelay);

void BM_PlaySoundAccepted(benchmark::State& state) {
  Rig rig;
  rig.sound->Init();
  AudioSource* effects = rig.sound->SFXSource.Get();
  if (!effects) {
    state.SkipWithError("no effects source");
    return;
  }
  // Game time moves past the delay before each play; the channels are emptied every 16 plays
  // (1/16 of a stop per play is part of the figure).
  int played = 0;
  for (auto _ : state) {
    rig.world.Time().gameTime += 1.0;
    benchmark::DoNotOptimize(rig.sound->PlaySound(SoundType::UI_CLICK));
    if (++played == 16) {
      effects->Stop();
      played = 0;
    }
  }
}
BENCHMARK(BM_PlaySoundAccepted);

}  // namespace

BENCHMARK_MAIN();
