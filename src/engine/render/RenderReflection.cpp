// The reflected fields of the world-space renderers, so scene-object templates can carry
// sprites and trails (a sprite by its name, as UI images take theirs). Only authored settings
// are listed; the trail's recorded points stay out.
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/SpriteField.h"

namespace pigmenta {

PG_ENUM(SpriteDrawMode, Simple, Sliced)

PG_REFLECT(SpriteRenderer, ::pigmenta::detail::FieldDesc<&SpriteRenderer::SpriteAsset>{"Sprite"}, PG_FIELD(Color),
           PG_FIELD(DrawMode), PG_FIELD(Size), PG_FIELD(FlipX), PG_FIELD(FlipY))
PG_REFLECT(TrailRenderer, PG_FIELD(Time), PG_FIELD(MinVertexDistance), PG_FIELD(WidthMultiplier), PG_FIELD(Emitting))

bool RenderComponentFieldsRegistered() { return ComponentRegistry::Find("SpriteRenderer") != nullptr; }

}  // namespace pigmenta
