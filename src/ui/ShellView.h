#pragma once
// ShellView: one shell offer tile of the add-shells panel. A buy tile shows a gem price;
// a tap pays it and marks the tile chosen, a second tap refunds exactly what was paid. A
// video (or free) tile reports the tap to its panel, which runs the video or the gift.
#include <functional>
#include <string>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace pigmenta {

class ShellView final : public Component {
  PG_COMPONENT(ShellView)
 public:
  using BoughtCallback = std::function<void(const std::string& shellId, bool chosen)>;
  using AdChosenCallback = std::function<void(const StrInt& shell, Button* button)>;

  Ref<Image> ShellImage;
  Ref<Image> BackImage;
  Ref<Label> CostLabel;
  Ref<GameObject> PriceContainer;
  Ref<Button> MainButton;
  Ref<GameObject> BuyButtonObject;
  Ref<GameObject> RewardedAdButton;
  Ref<GameObject> CheckMark;
  Ref<Label> AmountLabel;
  Ref<Label> FreeLabel;
  Ref<Image> Background;
  Ref<GameObject> AmountLabelParent;
  /// Tile colours: entry 0 for video tiles, entry 3 for buy tiles.
  std::vector<Color> Colors;
  StrInt Shell;
  BoughtCallback OnBoughtAction;
  AdChosenCallback OnAdChosenAction;
  bool IsChecked = false;

  /// The price of `count` shells at `priceCoef`: the whole part of the product.
  static int32_t PriceOf(int32_t count, float priceCoef);

  /// A buy tile for `shell` at `priceCoef`; `onBought` hears every choose and unchoose.
  void Init(const StrInt& shell, float priceCoef, BoughtCallback onBought);
  /// A video tile (`showAdButton`) or a free tile; `onChose` hears the tap.
  void InitAdsView(const StrInt& shell, AdChosenCallback onChose, bool showAdButton);
  /// The price this buy tile pays; 0 for a video tile.
  int32_t Price() const { return price_; }

  void OnBuyClick(int32_t price);
  void OnAdButtonClick();

 private:
  void ShowShell(const StrInt& shell);
  void SetBackground(size_t colorIndex);

  int32_t price_ = 0;
  Connection clickConnection_;
};

}  // namespace pigmenta
