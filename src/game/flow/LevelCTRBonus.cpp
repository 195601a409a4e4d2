// The controller's bonus half: what a collected bonus grants, and the shells that fall from
// it into the shell bar.
#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/entries/Bonus.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/UILevelCTR.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
constexpr std::string_view kShellPrefix = "Shell_";
// However many shells a bonus gives, this many images fall, this far apart, this long each.
constexpr int32_t kMaxFallingShells = 4;
constexpr float kFallingShellStagger = 0.08f;
constexpr float kFallingShellSeconds = 1.0f;
constexpr float kFallingShellSize = 110.0f;

// UI objects live in screen pixels; a level position is shown where the main camera sees it
// (as it is, without a camera).
Vec3 ToUIPosition(World& world, Vec3 worldPosition) {
  Camera* camera = Camera::Main(world);
  if (!camera) return worldPosition;
  const Vec3 screen = camera->WorldToScreenPoint(worldPosition);
  return Vec3(screen.x, screen.y, 0.0f);
}
}  // namespace

void LevelCTR::OnBonusClaimE(Bonus* BComp) {
  if (!BComp) return;
  const Vec3 bonusPosition = BComp->GetTransform().Position();
  if (BComp->Info.ShellType != ShellType::NONE) {
    const std::string id = std::string(kShellPrefix) + std::string(ToString(BComp->Info.ShellType));
    AddShellToCatapult(id, BComp->Info.AdditionalInt);
    StartRoutine(AnimateAddShellsToCatapult(BComp->Info.AdditionalInt, bonusPosition, id));
  } else if (BComp->BonusResource() && PigmentaGame::Exist()) {
    const Resource& resource = *BComp->BonusResource();
    if (ResourcesManager* resources = GameResources()) resources->AddRes(&resource, true);
    if (UIManager* ui = GameUI()) {
      // The flying reward starts where its transform stands in UI space, so it gets a
      // short-lived marker at the bonus's screen point rather than the bonus itself.
      SafeArea* area = ui->SafeArea();
      GameObject* marker = GameObject::Create("BonusVFXOrigin", area ? &area->GetTransform() : nullptr);
      marker->GetTransform().SetPosition(ToUIPosition(GetWorld(), bonusPosition));
      ui->ShowVFX(resource, &marker->GetTransform());
      GetWorld().Destroy(marker);
    }
  }
  if (GameObject* label = BComp->BonusLabel()) GetWorld().Destroy(label);
}

Routine LevelCTR::AnimateAddShellsToCatapult(int32_t Amount, Vec3 Pos, std::string ID) {
  co_await EndOfFrame();
  UILevelCTR* display = LevelUI.Get();
  if (!display) co_return;
  const Vec3 start = ToUIPosition(GetWorld(), Pos);
  const std::shared_ptr<Sprite> sprite = UISprite(GetWorld(), ID);
  const int32_t images = std::min(Amount, kMaxFallingShells);
  for (int32_t i = 0; i < images; ++i) {
    GameObject* image = GameObject::Create("FallingShell", &display->GetTransform());
    auto* rect = image->AddComponent<RectTransform>();
    rect->SizeDelta = Vec2(kFallingShellSize);
    image->AddComponent<Image>()->SpriteAsset = sprite;
    image->GetTransform().SetLocalScale(Vec3(1.0f));
    image->GetTransform().SetPosition(start);
    // Asked per image: the bar may grow a view for the kind while the first ones fly.
    Transform* target = display->GetNextShellTransformByID(ID);
    const Vec3 end = target ? target->Position() : start;
    Ref<GameObject> flying(image);
    TweenMove(*image, end, kFallingShellSeconds)
        .SetDelay(static_cast<float>(i) * kFallingShellStagger)
        .OnComplete([flying] {
          if (GameObject* landed = flying.Get()) landed->GetWorld().Destroy(landed);
        });
  }
}

}  // namespace pigmenta
