/*
 * Builds the loop by mixing each part's notes into one fixed-length signal, wrapping whatever
 * rings past the end round to the start. The chords, bass and arpeggio share one chord table,
 * while the melody has its own note list. Reverb and mastering follow once all parts are in, so
 * they act on the whole mix.
 */
#include "synth/Music.h"

#include <array>

#include "synth/Finish.h"
#include "synth/Instruments.h"
#include "synth/Reverb.h"

namespace pigmenta::synth {
namespace {

// 12 bars of 4 beats at 0.75 s make 36 s, which must equal kMusicSeconds or the wrap falls off the
// bar line.
constexpr double kBeat = 0.75;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;

// Pitches are MIDI note numbers, turned into Hz when rendered.
struct Chord {
  float Bass;
  std::array<float, 3> Tones;  // close voicing around middle C
};

// | C Am F G | C Em F G | Am F C G |: the G at the end leans back into the C at the start.
const std::array<Chord, kBars> kChords = {{
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
    {48, {60, 64, 67}}, {40, {59, 64, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {60, 64, 67}}, {43, {59, 62, 67}},
}};

struct Note {
  int Bar;
  double Beat;
  double Beats;
  float Midi;
};

const Note kMelody[] = {
    {0, 0, 1, 76},  {0, 1, 1, 79},  {0, 2, 1.5, 84}, {0, 3.5, 0.5, 81},
    {1, 0, 2, 79},  {1, 2, 1, 76},  {1, 3, 1, 74},
    {2, 0, 1, 72},  {2, 1, 1, 74},  {2, 2, 1, 77},   {2, 3, 1, 81},
    {3, 0, 3, 79},
    {4, 0, 1, 76},  {4, 1, 1, 79},  {4, 2, 1, 84},   {4, 3, 1, 86},
    {5, 0, 2, 83},  {5, 2, 2, 79},
    {6, 0, 1, 81},  {6, 1, 1, 79},  {6, 2, 1, 77},   {6, 3, 1, 76},
    {7, 0, 3, 74},
    {8, 0, 1, 72},  {8, 1, 1, 76},  {8, 2, 2, 81},
    {9, 0, 1, 79},  {9, 1, 1, 77},  {9, 2, 1, 81},   {9, 3, 1, 84},
    {10, 0, 2, 79}, {10, 2, 2, 76},
    {11, 0, 2, 74}, {11, 2, 1, 71}, {11, 3, 1, 74},
};

// Bars and beats count from 0: bar 2, beat 1 is (8 + 1) * 0.75 = 6.75 s.
std::size_t At(int bar, double beat) { return SamplesFor((bar * kBeatsPerBar + beat) * kBeat); }

void AddChords(Signal& loop) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (float tone : kChords[bar].Tones) {
      // Each chord is held 2.775 s and released over 1.2 s, so it overlaps the next, which enters
      // after 3 s.
      loop.MixWrapped(PadNote(MidiToHz(tone), kBeat * 3.7, kBeat * 1.6, 1500.0f), At(bar, 0), 0.11f);
    }
  }
}

void AddBass(Signal& loop) {
  ToneSettings bass;
  bass.Form = Wave::Triangle;
  bass.ToneHz = 500.0f;
  for (int bar = 0; bar < kBars; ++bar) {
    const float root = kChords[bar].Bass;
    for (const auto& [beat, midi] : {std::pair{0.0, root}, std::pair{2.0, root + 7.0f}}) {
      bass.Pitch = {MidiToHz(midi), MidiToHz(midi), 1.0};
      // Held 1.125 s and released in 0.35 s, a bass note ends at 1.475 s, just before the next at
      // 1.5 s.
      const Adsr level{0.02, 0.3, 0.6f, 0.35, kBeat * 1.5};
      loop.MixWrapped(Tone(bass, ShapeOf(level), level.Total()), At(bar, beat), 0.4f);
    }
  }
}

void AddArpeggio(Signal& loop, Rng& rng) {
  static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    // Index 3 is the lowest tone an octave up, the top of the pattern.
    const float tones[4] = {chord.Tones[0], chord.Tones[1], chord.Tones[2], chord.Tones[0] + 12.0f};
    for (int step = 0; step < 8; ++step) {
      // Slightly softer off-beats give the pattern a gentle sway.
      const float gain = step % 2 == 0 ? 0.09f : 0.06f;
      loop.MixWrapped(Pluck(MidiToHz(tones[kPattern[step]]), 1.2, rng, 0.35f), At(bar, step * 0.5), gain);
    }
  }
}

void AddMelody(Signal& loop, Rng& rng) {
  for (const Note& note : kMelody) {
    const double seconds = note.Beats * kBeat + 0.9;
    loop.MixWrapped(Bell(MidiToHz(note.Midi), seconds, 0.3f), At(note.Bar, note.Beat), 0.3f);
    loop.MixWrapped(Pluck(MidiToHz(note.Midi - 12.0f), seconds, rng, 0.3f), At(note.Bar, note.Beat), 0.08f);
  }
}

}  // namespace

Signal RenderMusic() {
  Signal loop(kMusicSeconds);
  // The arpeggio and melody draw from this one generator in turn, so swapping them changes the
  // plucks of both.
  Rng rng(SeedFor("MUSIC", 1));
  AddChords(loop);
  AddBass(loop);
  AddArpeggio(loop, rng);
  AddMelody(loop, rng);
  AddRoomLooped(loop, {0.72f, 0.45f, 0.3f});
  FinishLoop(loop);
  return loop;
}

}  // namespace pigmenta::synth
