#pragma once
// ExtensionMethods: small free operations the whole game shares. CustomActivate and
// CustomDestroy are the only way game code shows, hides or gets rid of a scene object
// that may have come from the object pool: a pooled object (tagged "ObjectInPool") goes
// back to its pool instead of being destroyed.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "level/LevelTypes.h"

namespace pigmenta {

class GameObject;

namespace ExtensionMethods {

/// Shows or hides `object`. A pooled one stays handed out (TheObjectPool::SetActive); a
/// pooled one without its PoolObject logs an error. A null object logs an error.
void CustomActivate(GameObject* object, bool active);

/// Gets rid of `object`: a pooled one goes back to its pool at once (inactive, under the
/// pool manager); any other is destroyed at the end of the frame. A pooled one without a
/// PoolObject is left alone, and so is an object already being destroyed. A null object
/// logs an error.
void CustomDestroy(GameObject* object);

/// `v` turned counter-clockwise by `degrees`.
Vec2 Rotate(Vec2 v, float degrees);

/// The complementary colour: the hue turned half way round, saturation kept, the value
/// replaced by `overrideValue` when that is above 0; alpha 1.
Color Complimentary(Color color, float overrideValue = 0.0f);

/// The pool tag of a shell type: "Shell_" followed by the type's name ("Shell_Rockets").
std::string ToShellString(ShellType type);

}  // namespace ExtensionMethods
}  // namespace pigmenta
