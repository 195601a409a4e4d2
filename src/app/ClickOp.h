#pragma once
// The script op {"op":"click","target":"Type.Field"} (any target of TargetSelector): a press on one frame and the release on
// the next, at the centre of the element, through the same input path as a finger. The step
// is done only when the touch lands: the element exists, is active, and is what a finger at
// its centre would reach, ready to react (not under another panel, not a button still
// disabled while its panel animates in). Until then it waits, up to its "timeout" (5 s),
// then fails saying why.
#include <string>

#include "engine/automation/ScriptRunner.h"

namespace pigmenta {

class AppHost;
class RectTransform;
class UISystem;

StepResult OpClick(AppHost& host, StepContext& context);

/// Why a touch at the centre of `rect` would not reach it ready to react now; empty when it
/// would.
std::string WhyClickCannotLand(World& world, UISystem& ui, RectTransform& rect);

}  // namespace pigmenta
