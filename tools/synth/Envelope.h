#pragma once
// Envelope: amplitude over a note's life. Every curve starts and ends at exactly 0 so a note
// never clicks, however it is cut.

namespace pigmenta::synth {

/// Attack, decay to a sustain level, hold until `Length`, then release. Seconds throughout.
struct Adsr {
  double Attack = 0.005;
  double Decay = 0.1;
  float Sustain = 0.7f;
  double Release = 0.2;
  /// Seconds from the start at which the release begins.
  double Length = 0.5;

  /// Level at `t` seconds after the start, in [0, 1]; 0 after `Length + Release`.
  float At(double t) const;
  /// Seconds until the level is 0 for good.
  double Total() const { return Length + Release; }
};

/// A struck sound: a smooth rise over `Attack`, then an exponential fall with time constant
/// `Tau`, faded to exactly 0 over the last tenth of `Total`.
struct Percussive {
  double Attack = 0.002;
  double Tau = 0.2;
  double Total = 1.0;

  float At(double t) const;
};

/// Raised-cosine ramp: 0 at u <= 0, 1 at u >= 1, smooth at both ends.
float SmoothStep(double u);

}  // namespace pigmenta::synth
