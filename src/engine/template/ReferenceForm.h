#pragma once
// ReferenceForm: the ways a template field names an object or component of its own
// instance, read once so the parser and the instantiator agree on them.
//
//   {"ref": ID}                    the node or component with that id
//   {"ref": ID, "path": "A/B"}     from the object with that id (a component's object),
//                                  down through children named A, then B
//   {"ref": ID, "name": "B"}       the one object named B below the object with that id
//   {"path": "A/B"} / {"name": B}  the same from the instance's root (for a scene, from
//                                  its root objects)
//   {"external": N}                a live object outside a captured copy (captures only)
//
// Paths and names see every object the instance builds, nested templates' objects
// included, so a scene can wire a part deep inside a nested template without the nested
// template exposing an id. A name must be unique where it is looked for; a path step that
// matches two siblings is ambiguous too: both are errors, never a guess.

#include <cstdint>
#include <string_view>

#include "engine/reflect/ReadContext.h"

namespace pigmenta::detail {

struct ReferenceForm {
  enum class Kind : uint8_t { Id, Walk, External };
  Kind kind = Kind::Id;
  bool hasId = false;
  int64_t id = 0;
  /// For Walk: the path ("A/B") or, with byName, the name to find.
  std::string_view walk;
  bool byName = false;
  uint64_t external = 0;
};

/// Reads `value` as one of the forms above; false, with a warning through `context`, for
/// anything else.
bool ReadReferenceForm(const Json& value, ReferenceForm& out, ReadContext& context);

}  // namespace pigmenta::detail
