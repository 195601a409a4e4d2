#pragma once
// FreeGemsPanel: gems for a rewarded video, offered 0.5 s after the shop closes.
#include <string_view>
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"
#include "ui/VideoOffer.h"

namespace pigmenta {

class FreeGemsPanel final : public BasePanel {
  PG_COMPONENT(FreeGemsPanel)
 public:
  static constexpr std::string_view AdPlacement = "gems_for_ads";

  Ref<Button> AdsButton;
  /// "x" and the gems a video gives.
  Ref<Label> GemsAmountLabel;
  /// Gems granted for one video (the configured gems per video).
  int32_t Gems = 0;

  /// Takes the gems per video, binds the close and video buttons.
  void Init();

 private:
  void OnAdsClicked();

  VideoOffer video_;
  Connection adsConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
