// The cost of firing a one-shot: what a piece breaking or a button click pays. Measured
// on the dummy driver (the mixing thread runs as on a real device), with free channels
// and with every channel busy, where each play cuts the oldest one-shot.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavEncoder.h"
#include "engine/scene/World.h"

namespace {

using namespace pigmenta;

struct Rig {
  Rig() {
    audio = &world.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.headless = true}));
    source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  }
  World world;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

void BM_PlayOneShotFreeChannels(benchmark::State& state) {
  Rig rig;
  const auto clip = AudioClip::FromBytes(ToneWav(0.2), "click");
  // Channels are emptied every 16 plays (the stop is part of the figure, 1/16 per play):
  // pausing the timer per play would cost more than the play itself.
  int played = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.source->PlayOneShot(clip));
    if (++played == 16) {
      rig.source->Stop();
      played = 0;
    }
  }
}
BENCHMARK(BM_PlayOneShotFreeChannels);

void BM_PlayOneShotAllChannelsBusy(benchmark::State& state) {
  Rig rig;
  const auto clip = AudioClip::FromBytes(ToneWav(30.0), "debris");
  for (int i = 0; i < rig.audio->ChannelCount(); ++i) rig.source->PlayOneShot(clip);
  for (auto _ : state) benchmark::DoNotOptimize(rig.source->PlayOneShot(clip));
}
BENCHMARK(BM_PlayOneShotAllChannelsBusy);

void BM_AudioFrame(benchmark::State& state) {
  Rig rig;
  const auto clip = AudioClip::FromBytes(ToneWav(30.0), "debris");
  for (int i = 0; i < rig.audio->ChannelCount(); ++i) rig.source->PlayOneShot(clip);
  for (auto _ : state) rig.audio->Advance(0.016);
}
BENCHMARK(BM_AudioFrame);

}  // namespace

BENCHMARK_MAIN();
