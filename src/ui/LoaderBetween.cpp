/*
 * Fades a full-screen cover in and out around a transition. Start tints the cover, Show activates
 * the overlay and raises the cover's alpha, and Hide lowers it and then deactivates the overlay.
 * The cover's alpha is the shared state: LateUpdate copies it to the content, and IsShown reads
 * it.
 */
#include "ui/LoaderBetween.h"

#include <array>

#include "config/ConfigManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UITweens.h"

namespace pigmenta {

PG_REFLECT(LoaderBetween, PG_FIELD(timeToShowHide), PG_FIELD(LoaderBcgrImage), PG_FIELD(ContentGroup))
PG_EXPORT_COMPONENT(LoaderBetween)

void LoaderBetween::Start() {
  // The cover takes the middle of the default background pair, so the fade blends into the
  // level's backdrop instead of flashing; white when there is no configuration.
  Image* cover = LoaderBcgrImage.Get();
  if (!cover) return;
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  if (const ConfigManager* config = GetWorld().Services().Get<ConfigManager>()) {
    const std::array<Color, 2> pair = config->GetDefaultColors();
    // Averages the pair channel by channel: reds of 0.2 and 0.6 give 0.4.
    tint = Color{(pair[0].r + pair[1].r) * 0.5f, (pair[0].g + pair[1].g) * 0.5f, (pair[0].b + pair[1].b) * 0.5f, 1.0f};
  }
  // Keeps the cover's own alpha, because that is the fade state and not part of the tint.
  cover->Color = Color{tint.r, tint.g, tint.b, cover->Color.a};
}

void LoaderBetween::LateUpdate() {
  Image* cover = LoaderBcgrImage.Get();
  CanvasGroup* content = ContentGroup.Get();
  if (cover && content) content->Alpha = cover->Color.a;
}

float LoaderBetween::FadeSeconds() {
  if (timeToShowHide == -1.0f) timeToShowHide = kDefaultFadeSeconds;
  // Other negative times count as 0, an immediate change; only exactly -1 means the default.
  return timeToShowHide < 0.0f ? 0.0f : timeToShowHide;
}

Routine LoaderBetween::Show() {
  const float seconds = FadeSeconds();
  Image* cover = LoaderBcgrImage.Get();
  if (!cover || cover->Color.a >= 1.0f) co_return;
  // Activated before the tween, so the fade is seen from its first step.
  GetGameObject().SetActive(true);
  TweenFade(cover, 1.0f, seconds);
  co_await Seconds(seconds);
}

Routine LoaderBetween::Hide() {
  const float seconds = FadeSeconds();
  // The overlay may be destroyed while the routine waits, so it is checked again before being
  // deactivated.
  Ref<LoaderBetween> self(this);
  if (Image* cover = LoaderBcgrImage.Get(); cover && cover->Color.a > 0.0f) {
    TweenFade(cover, 0.0f, seconds);
    co_await Seconds(seconds);
  }
  if (self) self->GetGameObject().SetActive(false);
}

bool LoaderBetween::IsShown() const {
  const Image* cover = LoaderBcgrImage.Get();
  return GetGameObject().ActiveInHierarchy() && cover && cover->Color.a > 0.0f;
}

}  // namespace pigmenta
