/*
 * Maps scale steps to notes and folds a signal's overrun back into its start to close a loop.
 */
#include <cmath>

#include "synth/RecipeBook.h"

namespace pigmenta::synth::book {

float Pentatonic(int rootMidi, int step) {
  static constexpr int kDegrees[5] = {0, 2, 4, 7, 9};
  // Rounds towards minus infinity so degree stays within 0..4: step -1 gives octave -1 and degree
  // 4, three semitones below the root.
  const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  const int degree = step - octave * 5;
  return static_cast<float>(rootMidi + 12 * octave + kDegrees[degree]);
}

Signal CrossfadeLoop(const Signal& signal, double loopSeconds) {
  Signal loop(loopSeconds);
  const std::size_t n = loop.Size();
  for (std::size_t i = 0; i < n && i < signal.Size(); ++i) loop[i] = signal[i];
  if (signal.Size() <= n) return loop;
  const std::size_t overrun = std::min(signal.Size() - n, n);
  for (std::size_t i = 0; i < overrun; ++i) {
    // Equal power: uncorrelated textures (noise, crackle) keep their level through the seam.
    const double u = static_cast<double>(i) / static_cast<double>(overrun);
    const auto in = static_cast<float>(std::sin(0.5 * 3.14159265358979323846 * u));
    const auto out = static_cast<float>(std::cos(0.5 * 3.14159265358979323846 * u));
    // At i = 0 this is signal[n] alone, the sample that followed signal[n - 1], so the wrap
    // carries on without a jump.
    loop[i] = signal[i] * in + signal[n + i] * out;
  }
  return loop;
}

}  // namespace pigmenta::synth::book
