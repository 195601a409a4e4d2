#pragma once
// Filters: a state-variable filter that stays stable while its cutoff sweeps every sample,
// and a one-pole smoother.

namespace pigmenta::synth {

/// The three outputs of one state-variable filter step.
struct SvfOut {
  float Low = 0.0f;
  float Band = 0.0f;
  float High = 0.0f;
};

/// Topology-preserving (trapezoidal) state-variable filter, 12 dB per octave.
class Svf {
 public:
  /// Filters one sample. `cutoffHz` is clamped below half the sample rate; `q` of 0.707 is
  /// flat, higher values ring at the cutoff (keep below ~10 for pleasant sounds).
  SvfOut Process(float x, float cutoffHz, float q = 0.707f);

  float Lowpass(float x, float cutoffHz, float q = 0.707f) { return Process(x, cutoffHz, q).Low; }
  float Highpass(float x, float cutoffHz, float q = 0.707f) { return Process(x, cutoffHz, q).High; }
  /// Band-pass with unity gain at the centre.
  float Bandpass(float x, float cutoffHz, float q = 0.707f);

 private:
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

/// One-pole low-pass (6 dB per octave); `High` gives the complementary high-pass.
class OnePole {
 public:
  float Low(float x, float cutoffHz);
  float High(float x, float cutoffHz) { return x - Low(x, cutoffHz); }

 private:
  float z_ = 0.0f;
};

}  // namespace pigmenta::synth
