// Bonuses: collected once per run and again after a retry, the amount label beside a bonus
// worth two or more, and what the level controller makes of a collected bonus (shells that
// fall into the shell bar, gems that fly to their counter).
#include <gtest/gtest.h>

#include "../../ui/PanelFixture.h"
#include "EntriesTestWorld.h"
#include "common/Constants.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelCTR.h"
#include "level/entries/Bonus.h"
#include "ui/ResVFX.h"
#include "ui/UILevelCTR.h"

namespace pigmenta::test {
namespace {

class BonusCollectTest : public EntriesTestWorld {
 protected:
  void SetUp() override {
    MakeEntryPools();
    // Worth 3 and placed at (2, 2), where the blasts and the shell below are aimed.
    bonus = Place<Bonus>({2.0f, 2.0f}, {0.9f, 0.9f}, LevelEntryInfo{.Type = EntryType::Bonus, .AdditionalInt = 3});
    claimed = entries->OnBonusClaimEvent.Connect([this](Bonus* b) { claims.push_back(b); });
  }
  Bonus* bonus = nullptr;
  std::vector<Bonus*> claims;
  Connection claimed;
};

TEST_F(BonusCollectTest, ABonusIsCollectedOncePerRunAndAgainAfterARetry) {
  StartRun();
  // The pieces' layer is the one that both damage areas and shells are allowed to meet, so a bonus
  // needs no layer of its own.
  EXPECT_EQ(bonus->GetGameObject().Layer(), Constants::Layers::PolyPiece);
  Blast({2.0f, 2.0f});
  Advance(0.1);
  ASSERT_EQ(claims, std::vector<Bonus*>{bonus});
  EXPECT_FALSE(bonus->GetGameObject().ActiveInHierarchy());
  // The bonus is inactive by now, so a second blast on the same spot must not claim it again.
  Blast({2.0f, 2.0f});
  Advance(0.1);
  EXPECT_EQ(claims.size(), 1u);

  // A retry restarts the entries twice (the level's restart, then the start of play).
  info->InitEntriesData();
  entries->Restart(info);
  StartRun();
  EXPECT_TRUE(bonus->GetGameObject().ActiveInHierarchy());
  // Fired straight up from two units below the bonus, so this time a shell makes the claim instead
  // of a bare blast.
  Fire({2.0f, 0.0f}, {0.0f, 1.0f}, 0.5f);
  Advance(0.4);
  // One claim from the first run and one from this: a third would mean that the double restart or
  // the shell's hit had reported twice.
  EXPECT_EQ(claims.size(), 2u) << "collected again by a shell, and reported once";
}

// The display side: a canvas with its safe area, a main camera, and a game root.
class BonusDisplayTest : public PanelFixture {
 protected:
  // The base runs first because it provides the world and the template library used here. The
  // tagged camera then gives the display code a way to turn world positions into screen positions.
  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_TRUE(library.AddJsonText("BonusAmountLabel", ReadTemplateText("BonusAmountLabel")));
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -10.0f));
  }
  // Info and InnerImage are filled in before construction ends, and InitInner comes last because
  // it works from both.
  Bonus* MakeBonus(LevelEntryInfo info, Vec3 at) {
    GameObject* object = world.CreateUnderConstruction("LE_Bonus");
    object->GetTransform().SetPosition(at);
    auto* bonus = object->AddComponent<Bonus>();
    bonus->Info = info;
    bonus->InnerImage = object->AddComponent<SpriteRenderer>();
    world.FinishConstruction(*object);
    bonus->InitInner();
    return bonus;
  }
  // `display` may be null for a test that needs no level screen; it is assigned before
  // construction ends so that the controller starts with it.
  LevelCTR* MakeController(UILevelCTR* display) {
    GameObject* object = world.CreateUnderConstruction("LevelController");
    auto* controller = object->AddComponent<LevelCTR>();
    controller->LevelUI = display;
    world.FinishConstruction(*object);
    return controller;
  }
  Camera* camera = nullptr;
};

TEST_F(BonusDisplayTest, ABonusWorthTwoOrMoreShowsItsAmountUpAndRightOfIt) {
  AddGameRoot(0, 5);
  struct Case {
    int32_t amount;
    bool label;
  };
  // An amount of 1 is the largest that shows no label.
  for (const Case c : {Case{1, false}, Case{5, true}}) {
    const Vec3 at(1.5f, -2.0f, 0.0f);
    Bonus* bonus = MakeBonus(LevelEntryInfo{.Type = EntryType::Bonus, .AdditionalInt = c.amount}, at);
    bonus->OnAppeared();
    // Gives the label time to grow to its full scale of 1, which is checked below.
    Run(0.6);
    GameObject* label = bonus->BonusLabel();
    ASSERT_EQ(label != nullptr, c.label) << c.amount;
    // The case without a label ends here, since the rest reads the label itself.
    if (!label) continue;
    EXPECT_EQ(Must(label->GetComponentInChildren<Label>(true)).Text, "5");
    EXPECT_NEAR(label->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    const Canvas& canvas = Must(manager->MainCanvas());
    const Vec3 screen = camera->WorldToScreenPoint(at);
    const Vec3 placed = label->GetTransform().Position();
    // The offset of 64 is in canvas units and the position in screen pixels, so it is multiplied
    // by the scale factor: at a factor of 0.5 the label would sit 32 pixels to the right and 32
    // up.
    EXPECT_NEAR(placed.x, screen.x + 64.0f * canvas.ScaleFactor(), 0.5f);
    EXPECT_NEAR(placed.y, screen.y + 64.0f * canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(bonus->ScreenSize, Vec3(canvas.CanvasSize(), 0.0f));
  }
}

TEST_F(BonusDisplayTest, AShellBonusOfTenFliesFourImagesToTheShellBar) {
  GameObject* displayObject = world.CreateObject("LevelUI");
  displayObject->AddComponent<RectTransform>();
  auto* display = displayObject->AddComponent<UILevelCTR>();
  LevelCTR* controller = MakeController(display);
  Bonus* bonus = MakeBonus(LevelEntryInfo{.Type = EntryType::Bonus, .ShellType = ShellType::Rocket, .AdditionalInt = 10},
                           Vec3(0.0f, 3.0f, 0.0f));
  Run(0.04);
  controller->OnBonusClaimE(bonus);
  // A null claim must be ignored; if it started a flight of its own, more than four images would
  // be found.
  controller->OnBonusClaimE(nullptr);
  Run(0.04);
  std::vector<GameObject*> falling;
  for (Transform* child : display->GetTransform().Children()) {
    if (child->GetGameObject().Name() == "FallingShell") falling.push_back(&child->GetGameObject());
  }
  // The number of images does not follow the amount: ten shells are shown by four.
  ASSERT_EQ(falling.size(), 4u);
  EXPECT_NEAR(Must(falling[0]->GetComponent<RectTransform>()).SizeDelta.x, 110.0f, 1e-4f);
  Run(1.4);
  size_t left = 0;
  // The comparison adds 1 for each child that still has the name, so any image left behind is
  // counted.
  for (Transform* child : display->GetTransform().Children()) left += child->GetGameObject().Name() == "FallingShell";
  EXPECT_EQ(left, 0u) << "each image goes when it lands";
}

TEST_F(BonusDisplayTest, AResourceBonusPaysSilentlyAndFliesFromTheBonusToItsCounter) {
  AddGameRoot(10, 5);
  // No level screen is passed, so a resource claim has to work without one.
  LevelCTR* controller = MakeController(nullptr);
  controller->SetEnabled(false);  // no level to load: only the claim is under test
  Bonus* bonus = MakeBonus(LevelEntryInfo{.Type = EntryType::Bonus, .ResType = ResType::GEMS, .AdditionalInt = 5},
                           Vec3(0.0f, 0.0f, 0.0f));
  ASSERT_TRUE(bonus->BonusResource().has_value());
  // Shows the label first, so that its absence at the end proves the claim removed it.
  bonus->OnAppeared();
  ASSERT_NE(bonus->BonusLabel(), nullptr);
  int announced = 0;
  // Counts the wallet's change events, to tell a silent payment from an announced one.
  Connection changes = wallet->OnChangeResEvent.Connect([&announced](const Resource&) { ++announced; });
  controller->OnBonusClaimE(bonus);
  // 10 gems at the start and 5 from the bonus, already paid before a frame has run; the flight is
  // only for show.
  EXPECT_EQ(Gems(), 15);
  EXPECT_EQ(announced, 0) << "the counter catches up when the gems land";
  ResVFX* effect = world.FindObjectOfType<ResVFX>();
  ASSERT_NE(effect, nullptr);
  // The bonus stands at the world origin, so the effect has to start at the screen point of that
  // position.
  const Vec3 screen = camera->WorldToScreenPoint(Vec3(0.0f));
  EXPECT_NEAR(effect->GetTransform().Position().x, screen.x, 0.5f);
  EXPECT_NEAR(effect->GetTransform().Position().y, screen.y, 0.5f);
  // The label is checked only after a short run, while the payment above is immediate.
  Run(0.04);
  EXPECT_EQ(bonus->BonusLabel(), nullptr) << "the label goes with the claim";
}

}  // namespace
}  // namespace pigmenta::test
