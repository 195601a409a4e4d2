/*
 * Converts between the input enums and the names used in scripts and dumps; matching is exact, so
 * "Back" is not a key.
 */
#include "engine/input/Touch.h"

namespace pigmenta {

std::string_view TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (name == "back") return Key::Back;
  return std::nullopt;
}

}  // namespace pigmenta
