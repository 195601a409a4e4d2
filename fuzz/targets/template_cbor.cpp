// Templates as the bundles hold them: CBOR for the level pictures; a template that reads is instantiated too, as a
// level build would.
#include <span>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"

PG_FUZZ_TARGET(template_cbor, "@build/bundles/poly/templates/*.cbor") {
  const auto source = pigmenta::Template::FromCbor("Fuzzed", std::span<const uint8_t>(data, size));
  if (source) {
    pigmenta::World world;
    source->Instantiate(world);
  }
  return 0;
}
