#pragma once
// Touch: one finger on the screen during one frame, in the game's vocabulary.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace pigmenta {

/// Where a finger is in its life this frame. A finger reports Began in the frame it
/// lands, Moved or Stationary while it stays down, then Ended (lifted) or Canceled (the
/// app lost the touch, e.g. it went to the background) in exactly one frame, and is gone
/// from the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The phase's name as scripts and dumps spell it ("Began", ...).
std::string_view TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = -1;                // slot 0..9, stable while the finger is down
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};              // screen pixels, origin bottom-left, y up
  Vec2 deltaPosition{0.0f};         // pixels moved since the previous frame
};

/// Keys the game reacts to, whatever the platform calls them.
enum class Key { Back };

/// A key by the name scripts use ("back"); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace pigmenta
