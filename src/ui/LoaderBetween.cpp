#include "ui/LoaderBetween.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UITweens.h"

namespace pigmenta {

PG_REFLECT(LoaderBetween, PG_FIELD(timeToShowHide), PG_FIELD(LoaderBcgrImage), PG_FIELD(ContentGroup))

void LoaderBetween::Start() {
  // The cover is white until the configuration's colour pair is available to the UI.
  if (Image* cover = LoaderBcgrImage.Get()) cover->Color = Color{1.0f, 1.0f, 1.0f, cover->Color.a};
}

void LoaderBetween::LateUpdate() {
  Image* cover = LoaderBcgrImage.Get();
  CanvasGroup* content = ContentGroup.Get();
  if (cover && content) content->Alpha = cover->Color.a;
}

float LoaderBetween::FadeSeconds() {
  if (timeToShowHide == -1.0f) timeToShowHide = kDefaultFadeSeconds;
  return timeToShowHide < 0.0f ? 0.0f : timeToShowHide;
}

Routine LoaderBetween::Show() {
  const float seconds = FadeSeconds();
  Image* cover = LoaderBcgrImage.Get();
  if (!cover || cover->Color.a >= 1.0f) co_return;
  GetGameObject().SetActive(true);
  TweenFade(cover, 1.0f, seconds);
  co_await Seconds(seconds);
}

Routine LoaderBetween::Hide() {
  const float seconds = FadeSeconds();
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
