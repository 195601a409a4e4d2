#pragma once
// Reading a sound file's length without decoding it for a device: what a clip needs
// when no audio device is open, so silent runs still time every sound as it would sound.

#include <cstdint>
#include <optional>
#include <span>

namespace pigmenta {

/// The playing time in seconds of WAV or Ogg Vorbis bytes; nothing for anything else or
/// for a damaged header.
std::optional<double> ProbeClipSeconds(std::span<const uint8_t> bytes);

}  // namespace pigmenta
