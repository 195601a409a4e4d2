#include "level/entries/Bonus.h"

#include <algorithm>
#include <string>

#include "common/Constants.h"
#include "common/SceneUI.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {
namespace {
constexpr float kLabelGrowSeconds = 0.5f;
constexpr std::string_view kShellPrefix = "Shell_";
}  // namespace

void Bonus::Awake() {
  // The designed size arrives as the scale; the base turns the scale back to 1, so the
  // circle and the icon take that size now (a circle of radius 0.5 spans one unit).
  const Vec3 size = GetTransform().LocalScale();
  const float diameter = std::max(size.x, size.y);
  LevelEntry::Awake();
  if (auto* circle = GetComponent<CircleCollider2D>()) circle->SetRadius(0.5f * diameter);
  if (SpriteRenderer* inner = InnerImage.Get()) inner->Size = Vec2(diameter * kInnerShare);
}

void Bonus::InitInner() {
  SpriteRenderer* inner = InnerImage.Get();
  if (!inner) return;
  if (Info.ShellType != ShellType::NONE) {
    bonusResource_.reset();
    inner->SpriteAsset = UISprite(GetWorld(), std::string(kShellPrefix) + std::string(ToString(Info.ShellType)));
    return;
  }
  bonusResource_ = Resource(Info.ResType, Info.AdditionalInt);
  // The resource's own icon, so a life does not look like a gem; the template's icon
  // stays where the content has none.
  if (auto sprite = UISprite(GetWorld(), ToString(Info.ResType))) inner->SpriteAsset = std::move(sprite);
}

void Bonus::OnAppeared() {
  if (Info.AdditionalInt < kMinLabelAmount) return;
  if (PulseAnimation* pulse = Animator.Get()) pulse->SetEnabled(true);
  if (!bonusLabel_) {
    Canvas* canvas = FindMainCanvas(GetWorld());
    SafeArea* area = canvas ? FindSafeArea(*canvas) : nullptr;
    auto* library = GetWorld().Services().Get<TemplateLibrary>();
    if (!area || !library) return;
    bonusLabel_ = library->Instantiate(AmountLabel, GetWorld(), &area->GetTransform());
  }
  GameObject* label = bonusLabel_.Get();
  if (!label) return;
  if (Label* text = label->GetComponentInChildren<Label>(true)) text->SetText(std::to_string(Info.AdditionalInt));
  label->GetTransform().SetLocalScale(Vec3(0.0f));
  TweenScale(*label, 1.0f, kLabelGrowSeconds).SetEase(Ease::OutBack);
  // Behind its siblings: the label must never cover a panel.
  label->GetTransform().SetAsFirstSibling();
  PlaceLabel(*label);
}

void Bonus::PlaceLabel(GameObject& label) {
  Canvas* canvas = FindMainCanvas(GetWorld());
  Camera* camera = Camera::Main(GetWorld());
  if (!canvas || !camera) return;
  if (ScreenSize == Vec3(0.0f)) ScreenSize = Vec3(canvas->CanvasSize(), 0.0f);
  // UI world space is screen pixels; the offset is in canvas units, so it scales with the
  // canvas and stays the same on every screen.
  const Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
  const float offset = kLabelOffset * canvas->ScaleFactor();
  label.GetTransform().SetPosition(Vec3(screen.x + offset, screen.y + offset, 0.0f));
}

void Bonus::OnBeginPlay() {
  LevelEntry::OnBeginPlay();
  GetGameObject().SetLayer(Constants::Layers::PolyPiece);
}

void Bonus::OnEndPlay() {
  LevelEntry::OnEndPlay();
  DestroyLabel();
}

void Bonus::DestroyLabel() {
  if (GameObject* label = bonusLabel_.Get()) GetWorld().Destroy(label);
  bonusLabel_.Reset();
}

void Bonus::OnTriggerEnter2D(const TriggerReport& /*report*/) {
  // A shell and a damage area can reach it in the same step; only the first collects.
  if (!GetGameObject().ActiveInHierarchy()) return;
  OnBonusCollectEvent.Raise(this);
  ExtensionMethods::CustomActivate(&GetGameObject(), false);
}

}  // namespace pigmenta
