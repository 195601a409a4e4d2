#pragma once
// Instantiate: a deep copy of a live object and everything below it.
//
// The copy has the original's names, tags, layers, active flags, local transforms and
// components with every reflected field. References inside the copied subtree point at
// the copies; references to anything outside keep pointing where they did. The copies'
// hooks run only after all of that is set, as for a template (World.h order). It goes
// through the same path as templates: capture, parse, instantiate.

#include <optional>

#include "engine/core/Math.h"

namespace pigmenta {

class GameObject;
class Transform;

/// Copies `original` under `parent` (a root object when null) and returns the copy's
/// root. With `position` / `rotation` the copy is placed there in world space, otherwise
/// it keeps the original's local pose under `parent`. The copy keeps the original's name.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        std::optional<Vec3> position = std::nullopt, std::optional<Quat> rotation = std::nullopt);

}  // namespace pigmenta
