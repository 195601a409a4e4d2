/*
 * Builds the markers of a level series and keeps them, the bar and the diamond in step with the
 * count from the game root. Init makes the markers and sets the state without animation; after
 * that UpdateCompletedLevels compares the count with CurrentItemInSeries and picks an animation. A
 * new level goes through GoToValue and then FillCircle, a finished series through FillDiamond and
 * then OnDiamondEmptied, which resets the strip to zero. Tween callbacks hold a Ref, since the
 * strip may be gone when they run.
 */
#include "ui/LevelSeriesContainer.h"

#include <string>

#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "services/SoundManager.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(LevelSeriesContainer, PG_FIELD(YellowColor), PG_FIELD(LightColor), PG_FIELD(RombPrefab), PG_FIELD(Container),
           PG_FIELD(Slider), PG_FIELD(DiamondImage), PG_FIELD(RewardAmountLabel), PG_FIELD(CurrentItemInSeries),
           PG_FIELD(Pinch))
PG_EXPORT_COMPONENT(LevelSeriesContainer)

void LevelSeriesContainer::Init(int32_t NumLevelsToComplete) {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  RectTransform* container = Container.Get();
  // Markers of an earlier Init are destroyed first, so the strip can be set up again with another
  // number of levels.
  for (const Ref<Image>& marker : LevelCirclesArray) {
    if (Image* old = marker.Get()) GetWorld().Destroy(&old->GetGameObject());
  }
  LevelCirclesArray.clear();
  if (!container || !library || !library->Find(RombPrefab)) {
    LogError("{0} LevelSeriesContainer: no container or marker template {1}", GetGameObject().Name(), RombPrefab);
  } else {
    const float count = static_cast<float>(std::max(0, NumLevelsToComplete));
    for (int32_t k = 0; k < NumLevelsToComplete; ++k) {
      GameObject* object = library->Instantiate(RombPrefab, GetWorld(), &container->GetTransform());
      Image* image = object ? object->GetComponent<Image>() : nullptr;
      if (!image) continue;
      // The container's first two children are not markers, so marker k takes sibling place k + 2.
      object->GetTransform().SetSiblingIndex(k + 2);
      if (auto* rect = object->GetComponent<RectTransform>()) {
        // With 5 markers the first stands at 0.7356 / 5 = 0.147 of the width and the last at
        // 4.7356 / 5 = 0.947. The division is reached only when count is at least 1.
        const float along = (static_cast<float>(k) + kPinchShare) / count;
        // Equal minimum and maximum anchors pin the marker to a point given as a share of the
        // container, so it keeps its place along the bar at other widths.
        rect->AnchorMin = rect->AnchorMax = Vec2(along, 0.5f);
        rect->AnchoredPosition = Vec2(0.0f);
      }
      LevelCirclesArray.emplace_back(image);
    }
  }
  // Also runs when no markers could be made; the count is then 0, and both Pinch and the bar
  // become 0.
  InitFirstTime(GameSeriesCount());
  const GeneralSettings* settings = GameGeneralSettings();
  if (Label* label = RewardAmountLabel.Get(); label && settings && settings->NumGemsForLevelSeries > 0) {
    const int32_t gems = settings->NumGemsForLevelSeries;
    // One-digit amounts get the prefix: 5 reads x5, while 12 reads 12.
    label->SetText((gems < 10 ? "x" : "") + std::to_string(gems));
  }
}

void LevelSeriesContainer::InitFirstTime(int32_t n) {
  for (size_t k = 0; k < LevelCirclesArray.size(); ++k) {
    if (Image* marker = LevelCirclesArray[k].Get()) marker->Color = static_cast<int32_t>(k) < n ? YellowColor : LightColor;
  }
  const float count = MarkerCount();
  Pinch = count > 0 ? kPinchShare / count : 0.0f;
  CurrentItemInSeries = n;
  // With 5 markers and n = 3 the bar stands at 0.147 + 2 / 5 = 0.547, exactly under the third
  // marker; with n = 0 it is empty.
  SetBar(n <= 0 || count <= 0 ? 0.0f : Pinch + static_cast<float>(n - 1) / count);
}

void LevelSeriesContainer::SetBar(float value) {
  if (::pigmenta::Slider* bar = Slider.Get()) {
    // A running bar tween would overwrite the value set here on its next step.
    KillTweens(bar);
    bar->SetValue(value, false);
  }
}

void LevelSeriesContainer::UpdateCompletedLevels() {
  const int32_t count = GameSeriesCount();
  const bool seriesDone = GameCanCheckDiamond();
  // Once the finished series is no longer reported, the next one may be paid out again.
  if (!seriesDone) diamondShown_ = false;
  if (CurrentItemInSeries < 0) {
    InitFirstTime(count);
  } else if (seriesDone) {
    // The series stays reported after its payout until the game root clears it, and the flag keeps
    // a further menu show from repeating the diamond.
    if (!diamondShown_) FillDiamond();
  } else if (CurrentItemInSeries < count) {
    GoToValue(count);
  }
}

void LevelSeriesContainer::GoToValue(int32_t c) {
  // Stored before the animation starts: FillCircle reads it to find its marker, and a second call
  // with the same count finds nothing new to animate.
  CurrentItemInSeries = c;
  // Levels completed while the menu was not shown light at once; the newest one animates.
  for (int32_t k = 0; k + 1 < c && k < static_cast<int32_t>(LevelCirclesArray.size()); ++k) {
    if (Image* marker = LevelCirclesArray[static_cast<size_t>(k)].Get()) marker->Color = YellowColor;
  }
  ::pigmenta::Slider* bar = Slider.Get();
  const float count = MarkerCount();
  if (c > 1 && bar && count > 0) {
    KillTweens(bar);
    Ref<LevelSeriesContainer> self(this);
    // The bar moves in two steps. For c = 3 of 5 this tween ends at 2 / 5 = 0.4, just short of the
    // third marker; FillCircle then adds Pinch (0.147) and reaches it at 0.547. For c = 1 the
    // first step would end at 0, so FillCircle runs directly.
    TweenValue(bar, static_cast<float>(c - 1) / count, kBarSeconds).SetDelay(kBarDelaySeconds).OnComplete([self] {
      if (LevelSeriesContainer* strip = self.Get()) strip->FillCircle();
    });
  } else {
    FillCircle();
  }
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(SoundType::VFX_BONUS);
}

void LevelSeriesContainer::FillCircle() {
  const auto count = static_cast<int32_t>(LevelCirclesArray.size());
  // Counts run from 1 while the array starts at 0; a count outside the markers lights nothing and
  // leaves the bar alone.
  if (CurrentItemInSeries < 1 || CurrentItemInSeries > count) return;
  if (Image* marker = LevelCirclesArray[static_cast<size_t>(CurrentItemInSeries - 1)].Get()) {
    marker->Color = YellowColor;
    TweenPunchScale(marker->GetTransform(), Vec3(1.5f), kMarkerPunchSeconds, 3, 1.0f);
  }
  if (::pigmenta::Slider* bar = Slider.Get()) TweenValue(bar, bar->Value() + Pinch, kBarDelaySeconds);
}

void LevelSeriesContainer::FillDiamond() {
  // Set before the delayed tween, so a menu shown again during that second does not start a second
  // payout.
  diamondShown_ = true;
  Image* diamond = DiamondImage.Get();
  if (!diamond) {
    OnDiamondEmptied();
    return;
  }
  Ref<LevelSeriesContainer> self(this);
  TweenFillAmount(diamond, 0.0f, kDiamondSeconds).SetDelay(kDiamondDelaySeconds).OnComplete([self] {
    if (LevelSeriesContainer* strip = self.Get()) strip->OnDiamondEmptied();
  });
}

void LevelSeriesContainer::OnDiamondEmptied() {
  UIManager* ui = GameUI();
  const GeneralSettings* settings = GameGeneralSettings();
  if (ui && settings) {
    Image* diamond = DiamondImage.Get();
    ui->ShowVFX(Resource(ResType::GEMS, settings->NumGemsForLevelSeries), diamond ? &diamond->GetTransform() : nullptr);
  }
  Ref<LevelSeriesContainer> self(this);
  // Runs when the strip has faded out, so the diamond refills and the markers go dark unseen.
  // Without a CanvasGroup there is no fade to wait for and it runs at once.
  auto reset = [self] {
    LevelSeriesContainer* strip = self.Get();
    if (!strip) return;
    if (Image* diamond = strip->DiamondImage.Get()) diamond->FillAmount = 1.0f;
    strip->InitFirstTime(0);
    // The empty strip comes back for the next series.
    if (auto* group = strip->GetGameObject().GetComponent<CanvasGroup>()) TweenFade(group, 1.0f, kFadeSeconds);
  };
  if (auto* group = GetGameObject().GetComponent<CanvasGroup>()) {
    TweenFade(group, 0.0f, kFadeSeconds).OnComplete(reset);
  } else {
    reset();
  }
  // Called right after the fade is started, without waiting for it to end.
  if (ui) ui->ShowGemsForLevelSeriesAdded();
}

}  // namespace pigmenta
