#pragma once
// The script op {"op":"shoot","angle":A,"power":P}: a press, pull and release at the catapult
// that launches in direction A degrees (0 right, 90 up) with speed fraction P, injected as
// finger 0 over several frames (down, moves, up) through the same path as the touch op. It
// waits, up to its "timeout" (10 s), for the catapult's touch input to take input and for
// nothing of the interface to lie in front of it.
//
// The step is done only when the catapult launched (one more shot made). Whatever stops
// the gesture midway (the catapult hides, the level is solved, a panel takes the touch, the
// timeout) lifts the finger as a cancel, so the next step finds finger 0 free; the step fails.
#include "engine/automation/ScriptRunner.h"

namespace pigmenta {

class AppHost;

StepResult OpShoot(AppHost& host, StepContext& context);

}  // namespace pigmenta
