/*
 * Plays clips as voices, one per slot of a fixed table whose index is also the SDL_mixer channel.
 * Play takes a slot, sets its level and starts the mixer; afterwards a handle reaches the voice
 * through Find. Each frame passes on the pause state, advances the clock, frees the slots of
 * finished voices and sends changed levels to the mixer. A voice on the mixer ends when the mixer
 * has played it out, a silent one when the clock passes its clip's length, and fades follow the
 * clock for both.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {
// Fade lengths come in as floats; a fade of 0.1f must end when 0.1 s of clock have passed.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

AudioSystem::AudioSystem(const AudioOptions& options) {
  // Sized before the device opens, since OpenDevice allocates as many mixer channels as there are
  // slots; a request for 0 gives 1.
  voices_.resize(static_cast<size_t>(std::clamp(options.channels, 1, 256)));
  if (!options.openDevice) {
    LogInfo("audio: no device; sounds are timed but silent");
    return;
  }
  if (options.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (OpenDevice(options)) return;
  if (!options.headless) {
    LogWarning("audio: no sound output ({0}); the game runs silent", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (OpenDevice(options)) return;
  }
  LogWarning("audio: no audio driver ({0}); sounds are timed but silent", SDL_GetError());
}

bool AudioSystem::OpenDevice(const AudioOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // 1024 frames: about 21 ms of latency at 48 kHz, short enough for a tap's click.
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Undoes the init above, so a second attempt starts the audio subsystem afresh and picks up
    // the dummy driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(static_cast<int>(voices_.size()));
  // SDL_mixer marks a paused channel with the tick count, and a count of 0 reads as "not
  // paused": a pause within the first millisecond after SDL started would not hold.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  device_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "unknown";
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  LogInfo("audio: {0} at {1} Hz, {2} speaker channels, {3} voices", driver_, frequency, channels, voices_.size());
  return true;
}

AudioSystem::~AudioSystem() {
  // Voices go first, while the mixer is still open: dropping the last share of a clip frees its
  // chunk or music through SDL_mixer.
  StopAll();
  if (!device_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioSystem::Voice* AudioSystem::Find(VoiceHandle handle) const {
  if (handle.channel < 0 || handle.channel >= ChannelCount()) return nullptr;
  const Voice& voice = voices_[static_cast<size_t>(handle.channel)];
  // A released slot keeps its old generation until the next Play, so the clip has to be checked as
  // well.
  return voice.clip && voice.generation == handle.generation ? &voice : nullptr;
}

AudioSystem::Voice* AudioSystem::Find(VoiceHandle handle) {
  return const_cast<Voice*>(std::as_const(*this).Find(handle));
}

bool AudioSystem::Finished(int channel) const {
  const Voice& voice = voices_[static_cast<size_t>(channel)];
  if (!voice.clip) return true;
  // Comes before asking the mixer, which would go on playing a voice that has faded to silence.
  if (voice.stopAfterFade && clock_ + kTimeTolerance >= voice.fadeStart + voice.fadeLength) return true;
  if (voice.audible && voice.streamed) return streamChannel_ != channel || Mix_PlayingMusic() == 0;
  if (voice.audible) return Mix_Playing(channel) == 0;
  // A silent loop does not end by itself; a silent 2 s clip started at clock 5 ends at 7.
  return !voice.loop && clock_ + kTimeTolerance >= voice.startTime + voice.clip->Length();
}

void AudioSystem::Release(int channel) {
  Voice& voice = voices_[static_cast<size_t>(channel)];
  if (voice.audible && voice.streamed) {
    if (streamChannel_ == channel) {
      Mix_HaltMusic();
      streamChannel_ = -1;
    }
  } else if (voice.audible) {
    Mix_HaltChannel(channel);
  }
  // The mixer no longer reads the samples once halted, so the share can go.
  voice.clip.reset();
  voice.audible = false;
  voice.streamed = false;
}

// Takes the first slot that is empty or finished, which may be one that Advance has not cleaned up
// yet. Failing that, it cuts the one-shot with the lowest order: of orders 7, 3 and 5, the 3 goes.
// Returns -1 when every slot is still playing and none holds a one-shot.
int AudioSystem::TakeChannel() {
  int oldest = -1;
  for (int channel = 0; channel < ChannelCount(); ++channel) {
    if (Finished(channel)) {
      Release(channel);
      return channel;
    }
    const Voice& voice = voices_[static_cast<size_t>(channel)];
    if (voice.oneShot && (oldest < 0 || voice.order < voices_[static_cast<size_t>(oldest)].order)) oldest = channel;
  }
  if (oldest >= 0) Release(oldest);
  return oldest;
}

VoiceHandle AudioSystem::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
  if (!clip) {
    LogWarning("audio: no clip to play");
    return {};
  }
  // Nobody would hear it, and it would hold a channel a later sound may need.
  if (params.oneShot && IsMuted(params.bus)) return {};
  const int channel = TakeChannel();
  if (channel < 0) {
    LogWarning("audio: all {0} channels hold looping sounds; {1} is not played", ChannelCount(), clip->Name());
    return {};
  }
  Voice& voice = voices_[static_cast<size_t>(channel)];
  // The reset also puts appliedVolume back to -1, so ApplyVolume below tells the mixer the level
  // even if it equals the last one this slot had.
  voice = Voice{};
  voice.clip = std::move(clip);
  voice.generation = ++nextGeneration_;
  voice.order = ++nextOrder_;
  voice.startTime = clock_;
  voice.volume = std::clamp(params.volume, 0.0f, 1.0f);
  voice.bus = params.bus;
  voice.loop = params.loop;
  voice.oneShot = params.oneShot;
  if (params.fadeInSeconds > 0.0f) {
    voice.fadeFrom = 0.0f;
    voice.fadeStart = clock_;
    voice.fadeLength = params.fadeInSeconds;
  }
  voice.streamed = device_ && voice.clip->Music();
  voice.audible = voice.streamed || (device_ && voice.clip->Chunk());
  // The mixer has one stream: a new one takes it over from the one before.
  if (voice.streamed && streamChannel_ >= 0) Release(streamChannel_);
  ApplyVolume(channel);  // before starting, so the first samples already have it
  if (voice.audible && !Start(channel, params.loop)) {
    LogWarning("audio: {0} could not play: {1}", voice.clip->Name(), Mix_GetError());
    // The mixer took nothing for this voice, so with both flags cleared Release just drops the
    // clip and halts nothing.
    voice.audible = false;
    voice.streamed = false;
    Release(channel);
    return {};
  }
  return {channel, voice.generation};
}

bool AudioSystem::Start(int channel, bool loop) {
  const Voice& voice = voices_[static_cast<size_t>(channel)];
  if (voice.streamed) {
    if (Mix_PlayMusic(voice.clip->Music(), loop ? -1 : 0) != 0) return false;
    streamChannel_ = channel;
    // SetPaused reached only what was playing at that moment, so a sound started during a pause is
    // paused here on its own.
    if (paused_) Mix_PauseMusic();
    return true;
  }
  if (Mix_PlayChannel(channel, voice.clip->Chunk(), loop ? -1 : 0) < 0) return false;
  if (paused_) Mix_Pause(channel);
  return true;
}

void AudioSystem::Stop(VoiceHandle handle, float fadeOutSeconds) {
  Voice* voice = Find(handle);
  if (!voice) return;
  if (fadeOutSeconds <= 0.0f) {
    Release(handle.channel);
    return;
  }
  // Starts from the present level, so stopping during a fade-in makes no jump: stopped 0.5 s into
  // a 2 s rise, the voice falls from 0.25.
  voice->fadeFrom = FadeFactor(*voice);
  voice->fadeTo = 0.0f;
  voice->fadeStart = clock_;
  voice->fadeLength = fadeOutSeconds;
  voice->stopAfterFade = true;
}

void AudioSystem::StopAll() {
  for (int channel = 0; channel < ChannelCount(); ++channel) Release(channel);
}

bool AudioSystem::IsPlaying(VoiceHandle handle) const { return Find(handle) && !Finished(handle.channel); }

void AudioSystem::SetVoiceVolume(VoiceHandle handle, float volume) {
  if (Voice* voice = Find(handle)) {
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(handle.channel);
  }
}

int AudioSystem::PlayingCount() const {
  int count = 0;
  for (int channel = 0; channel < ChannelCount(); ++channel) count += Finished(channel) ? 0 : 1;
  return count;
}

void AudioSystem::SetMuted(AudioBus bus, bool muted) {
  buses_[Index(bus)].muted = muted;
  ApplyAllVolumes();
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
  buses_[Index(bus)].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyAllVolumes();
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!device_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

float AudioSystem::FadeFactor(const Voice& voice) const {
  // A voice without a fade has length 0, which must not reach the division below; its fadeTo is 1,
  // the full level.
  if (voice.fadeLength <= 0.0) return voice.fadeTo;
  const double t = std::clamp((clock_ - voice.fadeStart) / voice.fadeLength, 0.0, 1.0);
  return voice.fadeFrom + (voice.fadeTo - voice.fadeFrom) * static_cast<float>(t);
}

void AudioSystem::ApplyVolume(int channel) {
  Voice& voice = voices_[static_cast<size_t>(channel)];
  if (!voice.clip) return;
  const Bus& bus = buses_[Index(voice.bus)];
  const float level = bus.muted ? 0.0f : voice.volume * bus.volume * FadeFactor(voice);
  // The mixer's full level is 128: a voice at 0.5 on a bus at 0.5, with no fade, gives 32.
  const int mixerVolume = static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
  // Advance comes here for each voice still playing on every frame, so the mixer is told only
  // about changes.
  if (mixerVolume == voice.appliedVolume) return;
  voice.appliedVolume = mixerVolume;
  if (!device_) return;
  if (voice.streamed) {
    Mix_VolumeMusic(mixerVolume);
  } else {
    Mix_Volume(channel, mixerVolume);
  }
}

void AudioSystem::ApplyAllVolumes() {
  for (int channel = 0; channel < ChannelCount(); ++channel) ApplyVolume(channel);
}

void AudioSystem::Advance(double seconds) {
  // A negative step counts as 0, so the clock does not run back and undo part of a fade.
  clock_ += std::max(seconds, 0.0);
  for (int channel = 0; channel < ChannelCount(); ++channel) {
    if (!voices_[static_cast<size_t>(channel)].clip) continue;
    if (Finished(channel)) {
      Release(channel);
    } else {
      ApplyVolume(channel);
    }
  }
}

void AudioSystem::OnFrameBegin(World& world) {
  SetPaused(world.IsPaused());
  Advance(world.Time().deltaTime);
}

}  // namespace pigmenta
