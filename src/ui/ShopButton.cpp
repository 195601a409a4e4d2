/*
 * Opens the shop panel when the Button on the same object is clicked; without that Button it logs
 * an error and binds nothing.
 */
#include "ui/ShopButton.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(ShopButton)
PG_EXPORT_COMPONENT(ShopButton)

void ShopButton::Start() {
  Button* button = GetComponent<Button>();
  if (!button) {
    LogError("{0} ShopButton: no Button on this object", GetGameObject().Path());
    return;
  }
  // The manager is looked up at each click; with none, the click does nothing.
  clickConnection_ = button->OnClick.Connect([] {
    if (UIManager* ui = GameUI()) ui->ShowShopPanel();
  });
}

}  // namespace pigmenta
