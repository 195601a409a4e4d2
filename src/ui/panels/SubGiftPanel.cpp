/*
 * Shows a gift of gems and, as the panel starts to close, sends them flying from the view that
 * displayed them.
 */
#include "ui/panels/SubGiftPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(SubGiftPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(ResView), PG_FIELD(OkButton))
PG_EXPORT_COMPONENT(SubGiftPanel)

void SubGiftPanel::Init(int32_t numEverydayGems) {
  if (Button* ok = OkButton.Get()) okConnection_ = ok->OnClick.Connect([this] { Close(); });
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
  if (::pigmenta::ResView* view = ResView.Get()) view->Init(Resource(ResType::GEMS, numEverydayGems));
}

void SubGiftPanel::OnCloseBegin() {
  UIManager* ui = GameUI();
  ::pigmenta::ResView* view = ResView.Get();
  // The view supplies both the amount and the starting point, so without it, or without the UI
  // manager, there is nothing to fly.
  if (!ui || !view) return;
  ui->ShowVFX(view->Res, &view->GetTransform());
}

}  // namespace pigmenta
