/*
 * Sets up an offer tile and handles its taps. Init makes a buy tile whose taps go to OnBuyClick,
 * which moves gems, flips IsChecked and then tells the panel; InitAdsView makes a video or free
 * tile whose taps OnAdButtonClick passes on with the button. Both start with ShowShell, and the
 * setup must come before the first tap.
 */
#include "ui/ShellView.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
constexpr float kChosenScale = 1.2f;
constexpr float kScaleSeconds = 1.0f;

void SetObjectActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* target = object.Get()) target->SetActive(active);
}
}  // namespace

PG_REFLECT(ShellView, PG_FIELD(ShellImage), PG_FIELD(BackImage), PG_FIELD(CostLabel), PG_FIELD(PriceContainer),
           PG_FIELD(MainButton), PG_FIELD(BuyButtonObject), PG_FIELD(RewardedAdButton), PG_FIELD(CheckMark),
           PG_FIELD(AmountLabel), PG_FIELD(FreeLabel), PG_FIELD(Background), PG_FIELD(AmountLabelParent),
           PG_FIELD(Colors), PG_FIELD(Shell), PG_FIELD(IsChecked))
PG_EXPORT_COMPONENT(ShellView)

int32_t ShellView::PriceOf(int32_t count, float priceCoef) {
  // Float products such as 5 x 1.44 land a hair below or above the whole number; the small
  // bias keeps an exact product (3 x 2.0) from dropping to the number below.
  const double product = static_cast<double>(count) * static_cast<double>(priceCoef);
  // 10 shells at 0.7 give about 6.9999999, since the float lies just under 0.7; the bias lifts
  // that to 7, where a bare floor would give 6. A true fraction is still cut: 5 x 1.44 is 7.2 and
  // costs 7.
  return static_cast<int32_t>(std::floor(product + 1e-6));
}

void ShellView::ShowShell(const StrInt& shell) {
  Shell = shell;
  if (Image* image = ShellImage.Get()) {
    if (auto sprite = UISprite(GetWorld(), shell.S)) image->SpriteAsset = std::move(sprite);
  }
  SetObjectActive(CheckMark, false);
}

void ShellView::SetBackground(size_t colorIndex) {
  // An index past the list leaves the colour alone, so a buy tile needs at least four entries to
  // be tinted.
  if (Image* back = Background.Get(); back && colorIndex < Colors.size()) back->Color = Colors[colorIndex];
}

void ShellView::Init(const StrInt& shell, float priceCoef, BoughtCallback onBought) {
  ShowShell(shell);
  OnBoughtAction = std::move(onBought);
  price_ = PriceOf(shell.I, priceCoef);
  if (Label* cost = CostLabel.Get()) cost->SetText(std::to_string(price_));
  // A bought tile puts one shell in the catapult; its configured count only sets the price,
  // so a count badge would promise shells the tap does not deliver.
  if (Label* amount = AmountLabel.Get()) amount->SetText("x1");
  SetObjectActive(AmountLabelParent, false);
  SetObjectActive(PriceContainer, true);
  SetObjectActive(BuyButtonObject, true);
  SetObjectActive(RewardedAdButton, false);
  if (Label* free = FreeLabel.Get()) free->GetGameObject().SetActive(false);
  if (Button* button = MainButton.Get()) {
    // The price is copied into the handler, so payment and refund use the same amount.
    const int32_t price = price_;
    clickConnection_ = button->OnClick.Connect([this, price] { OnBuyClick(price); });
  }
  SetBackground(3);
}

void ShellView::InitAdsView(const StrInt& shell, AdChosenCallback onChose, bool showAdButton) {
  ShowShell(shell);
  OnAdChosenAction = std::move(onChose);
  price_ = 0;
  if (Label* amount = AmountLabel.Get()) amount->SetText("x" + std::to_string(shell.I));
  // A single shell needs no badge: 3 shows "x3", 1 hides the label's parent.
  SetObjectActive(AmountLabelParent, shell.I > 1);
  SetObjectActive(PriceContainer, false);
  SetObjectActive(BuyButtonObject, false);
  SetObjectActive(RewardedAdButton, showAdButton);
  if (Label* free = FreeLabel.Get()) free->GetGameObject().SetActive(!showAdButton);
  if (Button* button = MainButton.Get()) clickConnection_ = button->OnClick.Connect([this] { OnAdButtonClick(); });
  SetBackground(0);
}

void ShellView::OnBuyClick(int32_t price) {
  Button* button = MainButton.Get();
  if (button) button->Interactable = false;
  // Outside the game (a sandbox, no wallet) the choice is free.
  if (ResourcesManager* wallet = GameResources()) {
    const Resource cost(ResType::GEMS, price);
    // IsChecked still holds the state before this tap: true means the tile was paid for and is now
    // refunded, false means it is being bought.
    if (IsChecked) {
      wallet->AddRes(&cost);
    } else if (!wallet->RemoveRes(&cost)) {
      if (UIManager* ui = GameUI()) ui->ShowNoResPanel();
      // A refused payment leaves before the flip, so the tile stays unchosen, the panel hears
      // nothing and the player can try again.
      if (button) button->Interactable = true;
      return;
    }
  }
  IsChecked = !IsChecked;
  SetObjectActive(CheckMark, IsChecked);
  SetObjectActive(PriceContainer, !IsChecked);
  if (Image* image = ShellImage.Get()) {
    // The elastic scale lasts a second, so a quick second tap would otherwise leave two tweens
    // pulling the image to 1.2 and 1.0 at once.
    KillTweens(image->GetGameObject());
    TweenScale(image->GetGameObject(), IsChecked ? kChosenScale : 1.0f, kScaleSeconds).SetEase(Ease::OutElastic);
  }
  if (OnBoughtAction) OnBoughtAction(Shell.S, IsChecked);
  if (button) button->Interactable = true;
}

void ShellView::OnAdButtonClick() {
  // The tile does not enable the button again itself; the callback receives it and can do so.
  if (Button* button = MainButton.Get()) button->Interactable = false;
  if (OnAdChosenAction) OnAdChosenAction(Shell, MainButton.Get());
}

}  // namespace pigmenta
