/*
 * Finds the object's RectTransform or adds one, so GetRect() can dereference it after Awake().
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

namespace pigmenta {

void Graphic::Awake() {
  rect_ = GetGameObject().GetComponent<RectTransform>();
  if (!rect_) rect_ = GetGameObject().AddComponent<RectTransform>();
}

}  // namespace pigmenta
