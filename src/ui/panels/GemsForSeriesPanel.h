#pragma once
// GemsForSeriesPanel: a completed series has paid its gems; a rewarded video pays them once
// more. Opened by the level-series display.
#include <string_view>
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"
#include "ui/VideoOffer.h"

namespace pigmenta {

class GemsForSeriesPanel final : public BasePanel {
  PG_COMPONENT(GemsForSeriesPanel)
 public:
  static constexpr std::string_view AdPlacement = "double_for_series";

  /// The series gems, already credited once.
  Ref<Label> GemsText;
  /// The video that doubles them (optional).
  Ref<Button> AdsButton;
  int32_t Gems = 0;

  /// Shows `gemsForSeries` and binds the buttons.
  void Init(int32_t gemsForSeries);

 private:
  void OnAdsClicked();

  VideoOffer video_;
  Connection adsConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
