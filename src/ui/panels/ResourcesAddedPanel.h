#pragma once
// ResourcesAddedPanel: shows what a shop video paid. The caller has already put the whole
// list in the wallet without announcing it; closing flies the first resource from the view
// to its counter, which changes when the icons land. A list of several shows and flies the
// first only; the counters of the others catch up as it closes.
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class ResView;

class ResourcesAddedPanel final : public BasePanel {
  PG_COMPONENT(ResourcesAddedPanel)
 public:
  Ref<::pigmenta::ResView> ResView;
  /// Closes like the close button (optional).
  Ref<Button> OkButton;

  bool IsNeedRes() const override { return true; }
  /// Binds the buttons and shows the first resource of `resList` (nothing for an empty list).
  void Init(const std::vector<Resource>& resList);

 protected:
  /// Flies the shown resource to its counter, once.
  void OnCloseBegin() override;

 private:
  std::vector<Resource> resList_;
  Connection okConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
