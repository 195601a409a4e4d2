#include "ui/panels/ResourcesAddedPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "ui/GameRootAccess.h"
#include "ui/ResView.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(ResourcesAddedPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage),
           PG_FIELD(CloseButton), PG_FIELD(ResView), PG_FIELD(OkButton))
PG_EXPORT_COMPONENT(ResourcesAddedPanel)

void ResourcesAddedPanel::Init(const std::vector<Resource>& resList) {
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
  if (Button* ok = OkButton.Get()) okConnection_ = ok->OnClick.Connect([this] { Close(); });
  resList_ = resList;
  if (resList_.empty()) return;
  if (::pigmenta::ResView* view = ResView.Get()) view->Init(resList_.front(), "+");
}

void ResourcesAddedPanel::OnCloseBegin() {
  // Without the view the icons start from the safe area: the counter must catch up anyway.
  UIManager* ui = GameUI();
  if (resList_.empty() || !ui) return;
  ::pigmenta::ResView* view = ResView.Get();
  ui->ShowVFX(resList_.front(), view ? &view->GetTransform() : nullptr);
  // Only the first reward flies; the counters of the others must not stay behind the wallet.
  for (size_t i = 1; i < resList_.size(); ++i) ui->UpdateResourcePanel(resList_[i]);
}

}  // namespace pigmenta
