/*
 * Copies a live subtree by way of a temporary template that exists only for this one call and is
 * released once the copy is built.
 */
#include "engine/template/Instantiate.h"

#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateCapture.h"

namespace pigmenta {

GameObject* Instantiate(const GameObject& original, Transform* parent, std::optional<Vec3> position,
                        std::optional<Quat> rotation) {
  std::vector<Ref<Object>> externals;
  Json document = CaptureTemplate(original, &externals);
  const std::shared_ptr<const Template> copy =
      Template::FromCapture(original.Name(), std::move(document), std::move(externals));
  if (!copy) return nullptr;  // a capture always parses; the parser has said why if not
  // No template lookup is passed, because a capture writes every object out as a plain node and
  // never names a nested template.
  return copy->Instantiate(original.GetWorld(), parent, position, rotation);
}

}  // namespace pigmenta
