#include "ui/ResView.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "ui/GameRootAccess.h"

namespace pigmenta {

PG_REFLECT(ResView, PG_FIELD(Icon), PG_FIELD(Label), PG_FIELD(Res))
PG_EXPORT_COMPONENT(ResView)

void ResView::Init(const Resource& res, std::string prefixAdd) {
  Res = res;
  if (Image* icon = Icon.Get()) {
    // The sprite of a resource is named after its type ("GEMS", "HEALTH").
    if (std::shared_ptr<Sprite> sprite = UISprite(GetWorld(), ToString(res.Type))) icon->SpriteAsset = std::move(sprite);
  }
  if (::pigmenta::Label* label = Label.Get()) label->SetText(prefixAdd + std::to_string(res.Value()));
}

}  // namespace pigmenta
