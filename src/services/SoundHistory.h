#pragma once
// SoundHistory: the last sounds the sound manager started, with the game time of each, so a
// headless run (whose audio device is the dummy driver) can still tell what a player would
// have heard. A fixed ring: recording never allocates and the oldest entry gives way.

#include <array>
#include <cstddef>
#include <vector>

#include "services/SoundType.h"

namespace pigmenta {

class SoundHistory {
 public:
  /// How many of the latest sounds are kept.
  static constexpr std::size_t kCapacity = 64;

  struct Entry {
    SoundType Type = SoundType::NONE;
    /// Game seconds since start when the sound started.
    double Time = 0.0;
  };

  void Record(SoundType type, double time) {
    entries_[next_] = {type, time};
    next_ = (next_ + 1) % kCapacity;
    if (size_ < kCapacity) ++size_;
  }

  /// The kept sounds, oldest first.
  std::vector<Entry> Entries() const {
    std::vector<Entry> out;
    out.reserve(size_);
    const std::size_t first = (next_ + kCapacity - size_) % kCapacity;
    for (std::size_t i = 0; i < size_; ++i) out.push_back(entries_[(first + i) % kCapacity]);
    return out;
  }

  std::size_t Size() const { return size_; }

 private:
  std::array<Entry, kCapacity> entries_{};
  std::size_t next_ = 0;
  std::size_t size_ = 0;
};

}  // namespace pigmenta
