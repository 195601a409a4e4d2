#pragma once
// GetHealthPanel: the offer of one life, for gems or for a rewarded video, with the time left
// until the refill brings the next one. Opened from the health counter below the maximum and
// from the play button with no lives left.
#include <string_view>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"
#include "ui/VideoOffer.h"

namespace pigmenta {

class ResView;

class GetHealthPanel final : public BasePanel {
  PG_COMPONENT(GetHealthPanel)
 public:
  /// The rewarded-video placement of this offer.
  static constexpr std::string_view AdPlacement = "get_health";

  /// Pays the health price in gems for one life, then closes.
  Ref<Button> GemsButton;
  /// One life for a video.
  Ref<Button> AdsButton;
  /// The price of one life.
  Ref<ResView> CostView;
  /// The countdown to the next life by refill ("mm:ss"), and the row holding it, hidden while
  /// no refill runs.
  Ref<Label> TimerLabel;
  Ref<GameObject> TimerContainer;

  bool IsNeedRes() const override { return true; }
  /// Binds the buttons, shows the price of a life and starts the refill countdown.
  void Init();

 private:
  Routine RefillCountdown();
  void ShowRefillTime();
  void OnGemsClicked();
  void OnAdsClicked();

  VideoOffer video_;
  Connection gemsConnection_;
  Connection adsConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
