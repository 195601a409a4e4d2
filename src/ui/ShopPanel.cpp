/*
 * Fills the shop when it opens. Init binds the close button, starts the daily bonus corner and
 * builds one view from the template for each settings entry with the ads key.
 */
#include "ui/ShopPanel.h"

#include "config/ConfigManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "common/Constants.h"
#include "ui/GameRootAccess.h"
#include "ui/ShopDailyBContainer.h"
#include "ui/ShopEntryView.h"

namespace pigmenta {

PG_REFLECT(ShopPanel, PG_FIELD(CloseButton), PG_FIELD(ShopEntryViewPrefab), PG_FIELD(ShopEntryContainer),
           PG_FIELD(DailyBContainer))
PG_EXPORT_COMPONENT(ShopPanel)

void ShopPanel::Init(std::function<void(Panel*)> closeCallback) {
  closeCallback_ = std::move(closeCallback);
  // Without a callback the button stays unbound, so the handler never calls an empty function.
  if (Button* close = CloseButton.Get(); close && closeCallback_) {
    closeConnection_ = close->OnClick.Connect([this] { closeCallback_(this); });
  }
  if (ShopDailyBContainer* corner = DailyBContainer.Get()) corner->Init();
  const ConfigManager* config = GameConfig();
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  GameObject* container = ShopEntryContainer.Get();
  // Close button and bonus corner are set up by now, so missing settings or templates cost the
  // shop its entries and nothing else.
  if (!config || !config->ShopSettings || !library || !container) return;
  for (const ShopEntryInfo& info : config->ShopSettings->Entries) {
    if (info.SKU != Constants::SHOP_ENTRY_FOR_ADS_SKU) continue;
    GameObject* object = library->Instantiate(ShopEntryViewPrefab, GetWorld(), &container->GetTransform());
    ShopEntryView* view = object ? object->GetComponent<ShopEntryView>() : nullptr;
    // An instance without the entry component is destroyed, and the loop goes on with the next
    // entry.
    if (!view) {
      if (object) GetWorld().Destroy(object);
      continue;
    }
    view->Init(info, true);
    entries_.emplace_back(view);
  }
}

}  // namespace pigmenta
