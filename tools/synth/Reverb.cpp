#include "synth/Reverb.h"

#include <algorithm>

namespace pigmenta::synth {
namespace {

// Classic tunings at 44.1 kHz; mutually prime lengths keep the tail from ringing metallic.
constexpr std::size_t kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllpassLengths[4] = {556, 441, 341, 225};
constexpr float kAllpassFeedback = 0.5f;
constexpr float kInputGain = 0.03f;

// The tunings keep their times (and so the room's sound) at the synth's own rate.
std::size_t AtSampleRate(std::size_t length) {
  return (length * static_cast<std::size_t>(kSampleRate) + 22050) / 44100;
}

}  // namespace

Reverb::Reverb(const RoomSettings& settings)
    : settings_(settings), feedback_(0.7f + 0.28f * std::clamp(settings.Size, 0.0f, 1.0f)) {
  for (int i = 0; i < 8; ++i) combs_[i].Buffer.assign(AtSampleRate(kCombLengths[i]), 0.0f);
  for (int i = 0; i < 4; ++i) allpasses_[i].Buffer.assign(AtSampleRate(kAllpassLengths[i]), 0.0f);
}

float Reverb::Process(float x) {
  const float damp = std::clamp(settings_.Damping, 0.0f, 1.0f) * 0.4f;
  const float in = x * kInputGain;
  float out = 0.0f;
  for (Line& comb : combs_) {
    const float y = comb.Buffer[comb.Pos];
    comb.Store = y * (1.0f - damp) + comb.Store * damp;
    comb.Buffer[comb.Pos] = in + comb.Store * feedback_;
    comb.Pos = (comb.Pos + 1) % comb.Buffer.size();
    out += y;
  }
  for (Line& ap : allpasses_) {
    const float buffered = ap.Buffer[ap.Pos];
    ap.Buffer[ap.Pos] = out + buffered * kAllpassFeedback;
    ap.Pos = (ap.Pos + 1) % ap.Buffer.size();
    out = buffered - out;
  }
  return out;
}

void AddRoom(Signal& signal, const RoomSettings& settings, double tailSeconds) {
  signal.Samples.resize(signal.Size() + SamplesFor(tailSeconds), 0.0f);
  Reverb room(settings);
  for (float& s : signal.Samples) s += settings.Wet * room.Process(s);
}

void AddRoomLooped(Signal& loop, const RoomSettings& settings) {
  if (loop.Size() == 0) return;
  // Run the loop through the room until the start-up transient has died away; the last
  // pass is then what the room does to an endlessly repeated loop.
  const std::size_t passes = 1 + std::max<std::size_t>(1, SamplesFor(4.0) / loop.Size() + 1);
  Reverb room(settings);
  std::vector<float> wet(loop.Size());
  for (std::size_t pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < loop.Size(); ++i) wet[i] = room.Process(loop[i]);
  }
  for (std::size_t i = 0; i < loop.Size(); ++i) loop[i] += settings.Wet * wet[i];
}

}  // namespace pigmenta::synth
