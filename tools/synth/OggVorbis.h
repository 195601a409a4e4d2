#pragma once
// OggVorbis: the compressed form the background music ships in. The game streams the music
// from its bundle while it plays instead of decoding it whole, so what it keeps in memory is
// this file (about a tenth of the PCM) and the decoder's small window.

#include <cstdint>
#include <string>
#include <vector>

#include "synth/Signal.h"

namespace pigmenta::synth {

/// Quality on libvorbis' scale (-0.1 .. 1.0). 0.4 is transparent for the soft music, which
/// plays well beneath the effects.
inline constexpr float kMusicQuality = 0.4f;

/// The whole file: a mono Ogg Vorbis stream at kSampleRate holding exactly the signal's samples
/// (the last page's granule position is the sample count, so a player loops without a gap).
/// Same signal, same bytes: the stream's serial number is fixed. Empty when the encoder
/// refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const Signal& signal, float quality = kMusicQuality);

/// Writes the file through a temporary beside it and a rename, as WriteWav does. Returns false
/// (and leaves no file) when encoding or writing fails.
bool WriteOggVorbis(const Signal& signal, const std::string& path);

}  // namespace pigmenta::synth
