#include "fx/ExclamationVFX.h"

#include <algorithm>
#include <cctype>

#include "config/LocaleManager.h"
#include "config/UIText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {
namespace {
constexpr float kPopSeconds = 0.35f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kRiseSeconds = 0.9f;
constexpr float kRiseUnits = 120.0f;  // canvas units: it stays clear of the picture above
}  // namespace

std::vector<std::string> ExclamationVFX::SplitWords(std::string_view text) {
  std::vector<std::string> words;
  // A text the table lacks comes back as its key: there is nothing to praise with then.
  if (IsLocaleKey(text)) return words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    std::string_view word = text.substr(start, comma - start);
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.front()))) word.remove_prefix(1);
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.remove_suffix(1);
    if (!word.empty()) words.emplace_back(word);
    start = comma + 1;
  }
  return words;
}

void ExclamationVFX::ChooseWord() {
  if (TextVariants.empty()) TextVariants = SplitWords(LocalizedText(kTextKey));
  ::pigmenta::Label* label = Label.Get();
  if (!label) return;
  if (TextVariants.empty()) {
    label->Text.clear();
    return;
  }
  const int count = static_cast<int>(TextVariants.size());
  const int r = GetWorld().Rng().Range(0, count);
  label->Text = TextVariants[static_cast<size_t>(r % std::min(count, kMaxVariants))];
}

void ExclamationVFX::OnEnable() {
  // Outside the game (no texts to choose from: a pool warming up in a test) it stays still.
  if (!GetWorld().Services().Get<LocaleManager>()) return;
  ChooseWord();
  Transform& transform = GetTransform();
  KillTweens(transform);
  transform.SetLocalScale(Vec3(0.0f));
  TweenScale(transform, Vec3(1.0f), kPopSeconds).SetEase(Ease::OutBack);
  if (auto* rect = GetGameObject().GetComponent<RectTransform>()) {
    // Every showing starts from where the template puts the word.
    if (!restY_) restY_ = rect->AnchoredPosition.y;
    rect->AnchoredPosition.y = *restY_;
    TweenAnchoredPositionY(rect, *restY_ + kRiseUnits, kRiseSeconds).SetDelay(kPopSeconds + kHoldSeconds);
  }
  if (CanvasGroup* group = Group.Get()) {
    group->Alpha = 1.0f;
    Ref<ExclamationVFX> self(this);
    TweenFade(group, 0.0f, kRiseSeconds).SetDelay(kPopSeconds + kHoldSeconds).OnComplete([self] {
      if (ExclamationVFX* effect = self.Get()) ExtensionMethods::CustomDestroy(&effect->GetGameObject());
    });
  }
}

}  // namespace pigmenta
