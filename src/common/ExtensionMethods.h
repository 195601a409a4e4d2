#pragma once
// ExtensionMethods: small free operations the whole game shares. The ones that know the
// object pool (CustomActivate, CustomDestroy) live beside it, in services/PoolExtensionMethods.h.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace pigmenta::ExtensionMethods {

/// `v` turned counter-clockwise by `degrees`.
Vec2 Rotate(Vec2 v, float degrees);

/// Hue (turns, any real: only its fraction counts), saturation and value in 0..1 to an
/// opaque colour.
Color FromHsv(float h, float s, float v);

/// The complementary colour: the hue turned half way round, saturation kept, the value
/// replaced by `overrideValue` when that is above 0; alpha 1.
Color Complimentary(Color color, float overrideValue = 0.0f);

}  // namespace pigmenta::ExtensionMethods
