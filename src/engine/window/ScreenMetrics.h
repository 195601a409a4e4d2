#pragma once
// ScreenMetrics: where the game's portrait screen sits inside the window, and how the
// platform's coordinates map onto it.
//
// The game is designed for one portrait aspect. When the window has another shape (a
// resized desktop window, fullscreen on a landscape monitor), the screen is the largest
// rectangle of that aspect centred in the drawable, with bars around it. Everything the
// game sees — the render viewport, touch and mouse positions, screenshots — is relative
// to that rectangle, in drawable pixels (which exceed window points on high-density
// displays), with y growing upward from the bottom-left corner.

#include "engine/core/Math.h"

namespace pigmenta {

/// A rectangle in drawable pixels, origin at the bottom-left of the drawable (GL's order).
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

/// The largest rectangle of aspect aspectWidth:aspectHeight centred in a drawable of the
/// given size. A degenerate size or aspect gives the whole drawable.
ScreenRect FitAspect(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight);

struct ScreenMetrics {
  int windowWidth = 540;     // window size in points
  int windowHeight = 960;
  int drawableWidth = 540;   // drawable size in pixels
  int drawableHeight = 960;
  ScreenRect screen{0, 0, 540, 960};

  /// The metrics of a window of the given point and pixel sizes showing a game of the
  /// given aspect.
  static ScreenMetrics Make(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                            int aspectWidth, int aspectHeight);

  /// A window point (SDL mouse coordinates: points, y down from the top-left) in screen pixels.
  Vec2 WindowPointToScreen(float x, float y) const;
  /// A window-normalised point (SDL touch coordinates: 0..1, y down) in screen pixels.
  Vec2 NormalizedToScreen(float x, float y) const;
  /// A viewport point (0..1 over the screen, origin bottom-left) in screen pixels.
  Vec2 ViewportToScreen(Vec2 viewport) const;
  /// A screen pixel position as a viewport point (0..1, origin bottom-left).
  Vec2 ScreenToViewport(Vec2 screenPosition) const;
};

}  // namespace pigmenta
