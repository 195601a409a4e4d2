#pragma once
// Reverb: a small mono room (parallel damped combs into series all-passes), enough to give
// dry synth voices some air without washing them out.

#include <vector>

#include "synth/Signal.h"

namespace pigmenta::synth {

/// Room character. `Size` in [0, 1] sets the decay (about 0.4 s to 2.5 s); `Damping` in [0, 1]
/// darkens the tail; `Wet` is the level of the room added to the dry sound.
struct RoomSettings {
  float Size = 0.6f;
  float Damping = 0.4f;
  float Wet = 0.25f;
};

/// A running reverb. Feed it one sample at a time; it keeps its tail between calls.
class Reverb {
 public:
  explicit Reverb(const RoomSettings& settings);

  /// The room's response (wet only) to one more input sample.
  float Process(float x);

 private:
  struct Line {
    std::vector<float> Buffer;
    std::size_t Pos = 0;
    float Store = 0.0f;
  };
  RoomSettings settings_;
  float feedback_;
  Line combs_[8];
  Line allpasses_[4];
};

/// Adds the room to a one-shot sound, growing it by `tailSeconds` so the tail rings out.
void AddRoom(Signal& signal, const RoomSettings& settings, double tailSeconds);

/// Adds the room to a loop as it sounds when played round and round: the tail of the end
/// rings into the start, so the result is seamless too. The length does not change.
void AddRoomLooped(Signal& loop, const RoomSettings& settings);

}  // namespace pigmenta::synth
