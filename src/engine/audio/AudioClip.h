#pragma once
// AudioClip: one sound (WAV or Ogg Vorbis), ready to play.
//
// A clip is either decoded once, whole, into the open device's format (the effects: short, and
// played many at a time), or streamed (the music: long, one at a time), keeping only its
// encoded bytes and decoding them on the mixer's thread while it plays. Clips are shared
// (std::shared_ptr) between whoever holds them and the voices playing them, so releasing a
// clip while it sounds is safe. A clip made while no audio device is open keeps only its
// length: it plays silently, timed as if it sounded.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace pigmenta {

class AudioClip {
 public:
  /// Decodes WAV or Ogg Vorbis bytes whole (copied; the caller's buffer may go afterwards).
  /// nullptr, with an error line naming the clip, when they do not decode.
  static std::shared_ptr<AudioClip> FromBytes(std::span<const uint8_t> bytes, std::string name);
  /// A clip streamed from its own copy of the bytes (WAV or Ogg Vorbis) while it plays. Only
  /// the headers are read now; nullptr, with an error line, when they are not a sound.
  static std::shared_ptr<AudioClip> StreamFromBytes(std::span<const uint8_t> bytes, std::string name);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  /// Playing time in seconds.
  double Length() const { return seconds_; }
  /// Played from the encoded bytes (on the mixer's one music stream) instead of decoded whole.
  bool IsStreamed() const { return streamed_; }
  /// The decoded samples, or nullptr for a streamed clip or one made without a device.
  Mix_Chunk* Chunk() const { return chunk_; }
  /// The stream, or nullptr for a decoded clip or one made without a device.
  _Mix_Music* Music() const { return music_; }
  /// What the clip keeps in memory for its sound: the samples, or the encoded bytes.
  size_t MemoryBytes() const;

 private:
  AudioClip(std::string name, double seconds) : name_(std::move(name)), seconds_(seconds) {}

  std::string name_;
  double seconds_ = 0.0;
  bool streamed_ = false;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* music_ = nullptr;
  std::vector<uint8_t> encoded_;  // what a stream reads from while it plays
  SDL_RWops* reader_ = nullptr;   // over encoded_
};

}  // namespace pigmenta
