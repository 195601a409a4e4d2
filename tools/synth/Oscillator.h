#pragma once
// Oscillator: band-limited periodic waveforms from a running phase, and the curves that steer
// pitch, cutoff or level over a note's life.

namespace pigmenta::synth {

inline constexpr double kPi = 3.14159265358979323846;

/// A MIDI note number as a frequency in Hz (69 = A4 = 440 Hz).
float MidiToHz(float note);

/// A value moving from `From` to `To` over `Seconds`, then holding `To`.
/// `Exponential` glides (right for pitch and cutoff: equal steps per octave) need both ends
/// positive; otherwise the move is linear. `Shape` above 1 lingers at the start, below 1 at the end.
struct Glide {
  float From = 0.0f;
  float To = 0.0f;
  double Seconds = 1.0;
  bool Exponential = true;
  float Shape = 1.0f;

  float At(double t) const;
};

enum class Wave { Sine, Triangle, Saw, Square };

/// One waveform with its own phase. Saw and square are corrected with polyBLEP so high notes
/// do not alias into harsh whistles.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double startPhase = 0.0) : wave_(wave), phase_(startPhase) {}

  /// The next sample at `hz` (any non-negative frequency below half the sample rate), in [-1, 1].
  float Next(float hz);

 private:
  Wave wave_;
  double phase_;  // in cycles, [0, 1)
};

}  // namespace pigmenta::synth
