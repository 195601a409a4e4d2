#pragma once
// The translation of SDL's input events into the engine's InputEvent.
//
// Touches stay touches and the mouse stays the mouse: SDL's synthetic mouse events made
// from touches (mouse id SDL_TOUCH_MOUSEID) and its synthetic touches made from the mouse
// (touch id SDL_MOUSE_TOUCHID) are dropped, so one physical press never counts twice.
// The back key is Escape on the desktop and AC_Back on Android; key repeats are dropped.

#include <optional>

#include <SDL_events.h>

#include "engine/input/InputEvent.h"
#include "engine/window/ScreenMetrics.h"

namespace pigmenta {

/// The engine event for an SDL event, or nothing when the game does not use it.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const ScreenMetrics& metrics);

}  // namespace pigmenta
