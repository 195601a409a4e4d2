#pragma once
// The script op {"op":"shoot","angle":A,"power":P}: a press, pull and release at the catapult
// that launches in direction A degrees (0 right, 90 up) with speed fraction P, injected as
// finger 0 over several frames (down, moves, up) through the same path as the touch op. It
// waits, up to its "timeout" (10 s), for the catapult's touch input to take input.
#include "engine/automation/ScriptRunner.h"

namespace pigmenta {

class InputSystem;

StepResult OpShoot(InputSystem& input, StepContext& context);

}  // namespace pigmenta
