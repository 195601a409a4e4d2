#pragma once
// AudioClip: one decoded sound (WAV or Ogg Vorbis), ready to play on any channel.
//
// Clips are decoded once, into the open device's format, from bytes the content bundles
// hand over; they are shared (std::shared_ptr) between whoever holds them and the voices
// playing them, so releasing a clip while it sounds is safe. A clip decoded while no
// audio device is open keeps only its length: it plays silently, timed as if it sounded.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace pigmenta {

class AudioClip {
 public:
  /// Decodes WAV or Ogg Vorbis bytes (copied; the caller's buffer may go afterwards).
  /// nullptr, with an error line naming the clip, when they do not decode.
  static std::shared_ptr<AudioClip> FromBytes(std::span<const uint8_t> bytes, std::string name);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  /// Playing time in seconds.
  double Length() const { return seconds_; }
  /// The decoded samples, or nullptr for a clip decoded without a device (silent).
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  AudioClip(std::string name, Mix_Chunk* chunk, double seconds);

  std::string name_;
  Mix_Chunk* chunk_ = nullptr;
  double seconds_ = 0.0;
};

}  // namespace pigmenta
