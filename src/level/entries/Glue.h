#pragma once
// Glue: a placed patch that catches shells. A shell that flies into it stops dead, stops
// spinning if it is a shuriken, and ends its flight 1.5 s later where it stuck.

#include "engine/reflect/Reflect.h"
#include "level/LevelEntry.h"

namespace pigmenta {

class Glue final : public LevelEntry {
  PG_COMPONENT(Glue)

 public:
  /// Seconds a caught shell lives on.
  static constexpr float kStuckLifetime = 1.5f;

  /// Puts the glue on the level's bounds layer (shells meet it, pieces and damage do not).
  void Start() override;
  /// A shell entering is caught; anything else is ignored.
  void OnTriggerEnter2D(const TriggerReport& report) override;
};

// Only the base's fields: the reflection macro's alias then goes unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
PG_REFLECT(Glue, PG_BASE(LevelEntry))
#pragma GCC diagnostic pop

}  // namespace pigmenta
