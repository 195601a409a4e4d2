// The level-series strip of the shipped menu: what it shows for the game root's count, that
// a menu shown again without a new completion changes nothing, and the payout of a series.
#include <vector>

#include "config/ConfigManager.h"
#include "engine/tween/Tweens.h"
#include "game/ui/PanelFixture.h"
#include "ui/LevelSeriesContainer.h"
#include "ui/ResVFX.h"

namespace pigmenta {
namespace {

class LevelSeriesTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    AddGameRoot(100, 5);
    config = game->GetGameObject().AddComponent<ConfigManager>();
    config->GeneralSettings.emplace();
    config->GeneralSettings->NumGemsForLevelSeries = 20;
    game->ConfigManager = config;
    GameObject* display = library.Instantiate("LevelUI", world);
    ASSERT_NE(display, nullptr);
    strip = display->GetComponentInChildren<LevelSeriesContainer>(true);
    ASSERT_NE(strip, nullptr);
  }
  void TearDown() override {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  int Lit() const {
    int lit = 0;
    for (const Ref<Image>& marker : strip->LevelCirclesArray) lit += Must(marker).Color == strip->YellowColor;
    return lit;
  }
  float Bar() const { return Must(strip->Slider).Value(); }

  ConfigManager* config = nullptr;
  LevelSeriesContainer* strip = nullptr;
};

TEST_F(LevelSeriesTest, ThreeOfFiveShowThreeMarkersAndTheBarUnderTheThird) {
  game->SetNumCompletedLevelsForSeries(3);
  strip->Init(5);
  ASSERT_EQ(strip->LevelCirclesArray.size(), 5u);
  EXPECT_EQ(Lit(), 3);
  EXPECT_NEAR(Bar(), 0.7356f / 5 + 2.0f / 5, 1e-5f);
  EXPECT_NEAR(Bar(), 0.547f, 1e-3f);
  // The markers follow the two children the container had, in order.
  const Transform& container = Must(strip->Container).GetTransform();
  EXPECT_EQ(container.Children().at(2), &Must(strip->LevelCirclesArray[0]).GetTransform());
}

TEST_F(LevelSeriesTest, TheGemLabelPrefixesAnXBelowTen) {
  for (const auto& [gems, shown] : std::vector<std::pair<int32_t, std::string>>{{5, "x5"}, {9, "x9"}, {10, "10"}, {15, "15"}}) {
    config->GeneralSettings->NumGemsForLevelSeries = gems;
    strip->Init(4);
    EXPECT_EQ(Must(strip->RewardAmountLabel).Text, shown) << gems;
  }
}

TEST_F(LevelSeriesTest, AMenuShownAgainWithoutACompletionChangesNothing) {
  game->SetNumCompletedLevelsForSeries(2);
  strip->Init(4);
  strip->UpdateCompletedLevels();
  Run(1.0);
  const float bar = Bar();
  strip->UpdateCompletedLevels();
  EXPECT_FALSE(IsTweening(&Must(strip->Slider)));
  Run(1.0);
  EXPECT_EQ(Bar(), bar);
  EXPECT_EQ(Lit(), 2);
  EXPECT_EQ(strip->CurrentItemInSeries, 2);

  game->SetNumCompletedLevelsForSeries(3);
  strip->UpdateCompletedLevels();
  EXPECT_EQ(Lit(), 2);  // the new marker lights when the bar gets there
  Run(1.2);
  EXPECT_EQ(Lit(), 3);
  EXPECT_NEAR(Bar(), strip->Pinch + 2.0f / 4, 1e-5f);
}

TEST_F(LevelSeriesTest, ACompletedSeriesEmptiesTheDiamondFliesTheGemsOnceAndStartsOver) {
  game->SetNumCompletedLevelsForSeries(4);
  strip->Init(4);
  strip->UpdateCompletedLevels();
  game->SetNumCompletedLevelsForSeries(0);
  game->CanCheckDiamond = true;
  strip->UpdateCompletedLevels();
  Run(0.4);
  EXPECT_EQ(Must(strip->DiamondImage).FillAmount, 1.0f);  // 0.5 s before it starts emptying
  Run(0.7);
  EXPECT_EQ(world.FindObjectsOfType<ResVFX>().size(), 1u);
  Run(0.5);
  EXPECT_EQ(Must(strip->DiamondImage).FillAmount, 1.0f);
  EXPECT_EQ(strip->CurrentItemInSeries, 0);
  EXPECT_EQ(Lit(), 0);
  EXPECT_EQ(Bar(), 0.0f);
  strip->UpdateCompletedLevels();  // the menu again before the next start of play
  Run(0.75);
  EXPECT_EQ(Must(strip->DiamondImage).FillAmount, 1.0f);
  EXPECT_FALSE(IsTweening(&Must(strip->DiamondImage)));
}

}  // namespace
}  // namespace pigmenta
