/*
 * Shows one shell kind with its count and runs the view's life from slide-in to destruction. The
 * first Set with an identifier slides the view in and connects the tap, later ones only refresh
 * icon and count, and an empty one leads to Disable. IsInitialized tells these cases apart, and
 * leaving_ lets OnDisable finish an interrupted exit.
 */
#include "ui/ShellUIView.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/UITweens.h"
#include "ui/ShellsPart.h"

namespace pigmenta {
namespace {
Tween TweenAnchoredX(RectTransform* rect, float to, float duration) {
  // Only x is animated, so the view's vertical place stays free to change during a slide.
  return TweenFloat(
      rect, [rect] { return rect->AnchoredPosition.x; }, [rect](float x) { rect->AnchoredPosition.x = x; }, to,
      duration, TweenProperties::AnchoredPositionX);
}
}  // namespace

PG_REFLECT(ShellUIView, PG_FIELD(numShellsLeftLabel), PG_FIELD(nextShellTypeImage), PG_FIELD(shellTypeSprites),
           PG_FIELD(MainButton), PG_FIELD(ViewGroup), PG_FIELD(ViewRect), PG_FIELD(IsInitialized),
           PG_PROPERTY(Type, Type, SetType))
PG_EXPORT_COMPONENT(ShellUIView)

void ShellUIView::Awake() {
  if (!ViewRect) ViewRect = GetGameObject().GetComponent<RectTransform>();
}

int32_t ShellUIView::SpriteIndex(std::string_view shellType) {
  if (shellType == "Shell_Bomb") return 1;
  if (shellType == "Shell_Shuriken") return 2;
  if (shellType == "Shell_PenetrationBall") return 3;
  if (shellType == "Shell_Rocket") return 4;
  // Past the first five, so the older indices keep their icons: a list of five icons shows
  // the fan and the rockets with the first one, as it always did.
  if (shellType == "Shell_Fan") return 5;
  if (shellType == "Shell_Rockets") return 6;
  return 0;
}

std::shared_ptr<Sprite> ShellUIView::GetSprite(std::string_view shellType) const {
  const auto index = static_cast<size_t>(SpriteIndex(shellType));
  // With five icons, index 4 is the last that fits; the fan's 5 falls through to the front icon.
  // An empty list gives null, and Set then keeps the current sprite.
  if (index < shellTypeSprites.size()) return shellTypeSprites[index];
  return shellTypeSprites.empty() ? nullptr : shellTypeSprites.front();
}

void ShellUIView::Set(std::string_view shellType, int32_t amount, int32_t index,
                      ::pigmenta::ShellsPart* shellsPartParam) {
  if (shellType.empty()) {
    // Disable clears the flag, so a second empty Set during the slide-out stops here and starts no
    // second tween.
    if (!IsInitialized) return;
    amount_ = 0;
    if (Label* label = numShellsLeftLabel.Get()) label->SetText("0");
    if (Image* icon = nextShellTypeImage.Get()) icon->GetGameObject().SetActive(false);
    Disable(true);
    return;
  }
  amount_ = amount;
  if (Label* label = numShellsLeftLabel.Get()) label->SetText(std::to_string(amount));
  if (Image* icon = nextShellTypeImage.Get()) {
    icon->GetGameObject().SetActive(true);
    if (auto sprite = GetSprite(shellType)) icon->SpriteAsset = std::move(sprite);
  }
  // From here on is first-time setup; repeating it would restart the slide and connect the tap
  // again. It also means that a later call's index and column are ignored.
  if (IsInitialized) return;
  IsInitialized = true;
  if (RectTransform* rect = ViewRect.Get()) {
    // Moved outside before activation, so the view never shows at its resting place first.
    rect->AnchoredPosition.x = kOutsideX;
    GetGameObject().SetActive(true);
    TweenAnchoredX(rect, 0.0f, kSlideSeconds);
  } else {
    GetGameObject().SetActive(true);
  }
  if (Button* button = MainButton.Get()) tapConnection_ = button->OnClick.Connect([this] { OnTap(); });
  ShellsPart = shellsPartParam;
  index_ = index;
}

void ShellUIView::Disable(bool animate) {
  IsInitialized = false;
  // Disconnected before the slide, so a departing view can no longer be chosen.
  tapConnection_.Disconnect();
  RectTransform* rect = ViewRect.Get();
  if (!animate || !rect || !GetGameObject().ActiveInHierarchy()) {
    GetWorld().Destroy(&GetGameObject());
    return;
  }
  leaving_ = true;
  Ref<GameObject> self(&GetGameObject());
  // The Ref turns null if the object is destroyed before the slide ends, so the callback then does
  // nothing.
  TweenAnchoredX(rect, kOutsideX, kSlideSeconds).OnComplete([self] {
    if (GameObject* object = self.Get()) object->GetWorld().Destroy(object);
  });
}

void ShellUIView::OnDisable() {
  if (leaving_) GetWorld().Destroy(&GetGameObject());
}

void ShellUIView::OnTap() {
  if (::pigmenta::ShellsPart* column = ShellsPart.Get()) column->SetFirst(this);
}

}  // namespace pigmenta
