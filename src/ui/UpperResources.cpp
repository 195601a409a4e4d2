#include "ui/UpperResources.h"

#include <algorithm>
#include <string>

#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/HealthUI.h"

namespace pigmenta {

PG_REFLECT(UpperResources, PG_FIELD(HealthImage), PG_FIELD(GemsImage), PG_FIELD(HealthUI), PG_FIELD(GemsLabel),
           PG_FIELD(IsShown))
PG_EXPORT_COMPONENT(UpperResources)

Transform* UpperResources::HealthTransform() const { return HealthImage ? &HealthImage->GetTransform() : nullptr; }

Transform* UpperResources::GemsTransform() const { return GemsImage ? &GemsImage->GetTransform() : nullptr; }

void UpperResources::Init() {
  ResourcesManager* wallet = GameResources();
  if (!wallet) return;
  const GeneralSettings* settings = GameGeneralSettings();
  if (::pigmenta::HealthUI* health = HealthUI.Get()) {
    health->Init(wallet->GetRes(ResType::HEALTH).Value(), settings ? settings->HealthSettings : HealthSettingsInfo{});
  }
  ShowGems(wallet->GetRes(ResType::GEMS).Value());
  changeConnection_ = wallet->OnChangeResEvent.Connect([this](const Resource& res) { OnChangeRes(res); });
}

void UpperResources::OnDestroy() { changeConnection_.Disconnect(); }

void UpperResources::OnChangeRes(const Resource& res) {
  if (res.Type == ResType::GEMS) {
    ShowGems(res.Value());
  } else if (res.Type == ResType::HEALTH) {
    // Full lives end the refill before the counter looks at it, so a counter below the
    // maximum next time starts a fresh interval instead of an old one.
    ::pigmenta::HealthUI* health = HealthUI.Get();
    if (health && res.Value() >= health->HealthSettings.Max) {
      if (auto* manager = GetWorld().Services().Get<::pigmenta::HealthManager>()) manager->StopRestoreHealth();
    }
    ShowHealth(res.Value());
  }
}

void UpperResources::UpdateResources(const Resource& res) {
  ResourcesManager* wallet = GameResources();
  const int32_t amount = wallet ? wallet->GetRes(res.Type).Value() : res.Value();
  switch (res.Type) {
    case ResType::HEALTH: ShowHealth(amount); return;
    // A landed reward adds only itself: two rewards paid together (the gift and the daily
    // bonus) each raise the counter when their own flight arrives, never before it. The
    // wallet caps it, so the counter never shows more than is there.
    case ResType::GEMS: ShowGems(std::min(shownGems_ + res.Value(), amount)); return;
  }
  LogError("Whonr Res Type!");
}

void UpperResources::ShowHealth(int32_t amount) {
  if (::pigmenta::HealthUI* health = HealthUI.Get()) health->SetCurrentHealth(amount);
}

void UpperResources::ShowGems(int32_t amount) {
  shownGems_ = amount;
  if (Label* label = GemsLabel.Get()) label->SetText(std::to_string(amount));
}

void UpperResources::SetShow(bool isShow) {
  if (IsShown == isShow) return;
  IsShown = isShow;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  KillTweens(rect);
  TweenAnchoredPositionY(rect, isShow ? kShownY : kHiddenY, kSlideSeconds).SetEase(Ease::InOutBack);
}

}  // namespace pigmenta
