#pragma once
// CaptureTemplate: writes a live subtree as a template document, the same format the
// loader reads, so a capture parses back into a Template and instantiates as a copy.
//
// Captured: names, tags, layers, active flags, local transforms, components in order
// with their enabled flags and every reflected field. References to objects and
// components inside the subtree become {"ref": ID} (ids are given only to what is
// referenced). References leaving the subtree become null, or, when `externals` is
// given, {"external": N} naming externals[N] (a form only Template::FromCapture reads).
// A component type that is registered without fields is written without fields, and
// one that is not registered is left out; each warns once per type per program.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/ReadContext.h"

namespace pigmenta {

class GameObject;

/// The document of `root` and everything below it (see above).
Json CaptureTemplate(const GameObject& root, std::vector<Ref<Object>>* externals = nullptr);

}  // namespace pigmenta
