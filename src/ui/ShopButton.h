#pragma once
// ShopButton: the menu's shop button; before its first frame it binds the button on its
// object to the panel manager's shop.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ShopButton final : public Component {
  PG_COMPONENT(ShopButton)
 public:
  void Start() override;

 private:
  Connection clickConnection_;
};

}  // namespace pigmenta
