#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/audio/ClipProbe.h"
#include "engine/core/Log.h"

namespace pigmenta {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double seconds)
    : name_(std::move(name)), chunk_(chunk), seconds_(seconds) {}

AudioClip::~AudioClip() {
  // Freeing halts any channel still playing it; voices hold a share, so none is.
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty()) {
    LogError("audio clip {0} is empty", name);
    return nullptr;
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    LogError("audio clip {0} is too large ({1} bytes)", name, bytes.size());
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    const std::optional<double> seconds = ProbeClipSeconds(bytes);
    if (!seconds) {
      LogError("audio clip {0} could not be decoded: not a WAV or Ogg Vorbis file", name);
      return nullptr;
    }
    LogDebug("audio clip {0} loaded without an audio device: it plays silently", name);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), nullptr, *seconds));
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The reader is closed here: SDL_mixer 2.6 leaks it on some decode failures when asked to.
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
  if (source) SDL_RWclose(source);
  if (!chunk) {
    LogError("audio clip {0} could not be decoded: {1}", name, Mix_GetError());
    return nullptr;
  }
  const double bytesPerSecond =
      static_cast<double>(frequency) * channels * static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8);
  const double seconds = bytesPerSecond > 0.0 ? static_cast<double>(chunk->alen) / bytesPerSecond : 0.0;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), chunk, seconds));
}

}  // namespace pigmenta
