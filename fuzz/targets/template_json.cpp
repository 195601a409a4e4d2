// Templates as the bundles hold them: JSON text for the hand-written ones; a template that reads is instantiated too, as a
// level build would.
#include <span>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"

PG_FUZZ_TARGET(template_json, "content/templates/*.json") {
  const auto source = pigmenta::Template::FromJsonText("Fuzzed", pigmenta::fuzz::Text(data, size));
  if (source) {
    pigmenta::World world;
    source->Instantiate(world);
  }
  return 0;
}
