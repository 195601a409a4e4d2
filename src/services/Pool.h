#pragma once
// Pool: one pool description of the pool manager's list, as the game scene's template
// writes it:
//   {"Tag": "GO_Damage", "Template": "GO_Damage", "Size": 20, "Resize": "GROW"}
// `Template` names a template of the world's TemplateLibrary (so the bundles' templates,
// loaded on first use); the template's root must carry a PoolObject.

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

struct Pool {
  /// What a pool does when every object is in use.
  enum class ResizePolicy : int32_t {
    LIMIT = 0,  // hand out nothing
    REUSE = 1,  // take back the object in use that was enabled most recently
    GROW = 2,   // create one more object
  };

  /// The pool's key: the name by which code asks for an object.
  std::string Tag;
  /// Name of the template instantiated for each object.
  std::string Template;
  /// Objects created at set-up; 0 or less leaves the pool empty.
  int32_t Size = 0;
  ResizePolicy Resize = ResizePolicy::LIMIT;
};

PG_ENUM(Pool::ResizePolicy, LIMIT, REUSE, GROW)
PG_REFLECT(Pool, PG_FIELD(Tag), PG_FIELD(Template), PG_FIELD(Size), PG_FIELD(Resize))

}  // namespace pigmenta
