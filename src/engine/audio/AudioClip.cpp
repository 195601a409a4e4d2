#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/audio/ClipProbe.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// The device's format, or nothing while no device is open.
struct DeviceFormat {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

std::optional<DeviceFormat> OpenDeviceFormat() {
  DeviceFormat device;
  if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0) return std::nullopt;
  return device;
}

// Checks shared by both kinds of clip; false, with the error line, when the bytes cannot be one.
bool UsableBytes(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    LogError("audio clip {0} is empty", name);
    return false;
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    LogError("audio clip {0} is too large ({1} bytes)", name, bytes.size());
    return false;
  }
  return true;
}

std::optional<double> ProbedSeconds(std::span<const uint8_t> bytes, const std::string& name) {
  std::optional<double> seconds = ProbeClipSeconds(bytes);
  if (!seconds) LogError("audio clip {0} could not be decoded: not a WAV or Ogg Vorbis file", name);
  return seconds;
}

}  // namespace

AudioClip::~AudioClip() {
  // Freeing halts the channel or stream still playing it; voices hold a share, so none is.
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
  if (reader_) SDL_RWclose(reader_);
}

size_t AudioClip::MemoryBytes() const { return chunk_ ? chunk_->alen : encoded_.size(); }

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const uint8_t> bytes, std::string name) {
  if (!UsableBytes(bytes, name)) return nullptr;
  const std::optional<DeviceFormat> device = OpenDeviceFormat();
  if (!device) {
    const std::optional<double> seconds = ProbedSeconds(bytes, name);
    if (!seconds) return nullptr;
    LogDebug("audio clip {0} loaded without an audio device: it plays silently", name);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), *seconds));
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The reader is closed here: SDL_mixer 2.6 leaks it on some decode failures when asked to.
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
  if (source) SDL_RWclose(source);
  if (!chunk) {
    LogError("audio clip {0} could not be decoded: {1}", name, Mix_GetError());
    return nullptr;
  }
  const double bytesPerSecond = static_cast<double>(device->frequency) * device->channels *
                                static_cast<double>(SDL_AUDIO_BITSIZE(device->format) / 8);
  const double seconds = bytesPerSecond > 0.0 ? static_cast<double>(chunk->alen) / bytesPerSecond : 0.0;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), seconds));
  clip->chunk_ = chunk;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::StreamFromBytes(std::span<const uint8_t> bytes, std::string name) {
  if (!UsableBytes(bytes, name)) return nullptr;
  // The length comes from the headers either way: a stream is never decoded ahead.
  const std::optional<double> seconds = ProbedSeconds(bytes, name);
  if (!seconds) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), *seconds));
  clip->streamed_ = true;
  if (!OpenDeviceFormat()) {
    LogDebug("audio clip {0} loaded without an audio device: it plays silently", clip->name_);
    return clip;
  }
  clip->encoded_.assign(bytes.begin(), bytes.end());
  clip->reader_ = SDL_RWFromConstMem(clip->encoded_.data(), static_cast<int>(clip->encoded_.size()));
  // The clip keeps the reader (closed in its destructor): the stream reads it while it plays.
  clip->music_ = clip->reader_ ? Mix_LoadMUS_RW(clip->reader_, 0) : nullptr;
  if (!clip->music_) {
    LogError("audio clip {0} could not be streamed: {1}", clip->name_, Mix_GetError());
    return nullptr;
  }
  return clip;
}

}  // namespace pigmenta
