// The daily bonus panel on the shipped templates: which stretch of days it shows, which tile
// answers a tap, what the tap pays, and when the game root opens the panel by itself.
#include <vector>

#include "config/ConfigManager.h"
#include "engine/storage/Preferences.h"
#include "game/ui/PanelFixture.h"
#include "state/DailyBonusManager.h"
#include "state/SaveManager.h"
#include "ui/UpperResources.h"
#include "ui/panels/DailyBonusEntryView.h"
#include "ui/panels/DailyBonusPanel.h"

namespace pigmenta {
namespace {

const LocalDateTime kToday{2027, 1, 5, 10, 0, 0};

class DailyBonusPanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    world.Services().Add(Preferences::InMemory());
    world.Clock().Set(kToday);
    AddGameRoot(100, 5);
    GameObject& root = game->GetGameObject();
    save = root.AddComponent<SaveManager>();
    config = root.AddComponent<ConfigManager>();
    config->SetEnabled(false);
    game->SaveManager = save;
    game->ConfigManager = config;
    DailyBonusSettings settings;
    settings.DisplayDays = 7;
    settings.LevelDailyBonusShowFirstTime = 3;
    for (int32_t day = 1; day <= 7; ++day) settings.Entries.emplace_back(day == 3 ? ResType::HEALTH : ResType::GEMS, day * 10);
    config->DailyBonusSettings = settings;
  }
  // The daily bonus as a start would make it, `taken` days into the cycle.
  DailyBonusManager& Bonus(int32_t taken) {
    save->SetDailyBonusCount(taken);
    bonus = std::make_unique<DailyBonusManager>(world.Clock(), save, wallet, config);
    bonus->Init();
    world.Services().AddBorrowed(*bonus);
    return *bonus;
  }
  DailyBonusPanel& Panel(int32_t taken, bool canTake, int32_t displayDays = 7) {
    config->DailyBonusSettings->DisplayDays = displayDays;
    Bonus(taken);
    save->SetDailyBonusLastTaken(canTake ? LocalDateTime{2027, 1, 4, 9, 0, 0} : kToday);
    GameObject* object = library.Instantiate("DailyBonusPanel", world, &manager->MainCanvas()->GetTransform());
    panel = object->GetComponent<DailyBonusPanel>();
    panel->Init([this](::pigmenta::Panel*) { ++closes; });
    return *panel;
  }
  struct Tile {
    int32_t day;
    bool done;
    bool canGet;
    bool operator==(const Tile&) const = default;
  };
  std::vector<Tile> Tiles() const {
    std::vector<Tile> out;
    for (const Ref<DailyBonusEntryView>& entry : panel->Entries()) {
      const DailyBonusEntryView& view = Must(entry);
      out.push_back({view.Day, Must(view.DoneContainer).ActiveSelf(), view.IsCanGet()});
    }
    return out;
  }

  SaveManager* save = nullptr;
  ConfigManager* config = nullptr;
  std::unique_ptr<DailyBonusManager> bonus;
  DailyBonusPanel* panel = nullptr;
  int closes = 0;
};

TEST_F(DailyBonusPanelTest, TheTilesCoverTheStretchHoldingTheNextDay) {
  struct Case {
    const char* what;
    int32_t taken;
    bool canTake;
    int32_t displayDays;
    std::vector<Tile> expected;
  };
  const std::vector<Case> cases = {
      {"three taken, one due", 3, true, 7,
       {{1, true, false}, {2, true, false}, {3, true, false}, {4, false, true}, {5, false, false}, {6, false, false},
        {7, false, false}}},
      {"three days at a time, four taken", 4, true, 3, {{4, true, false}, {5, false, true}, {6, false, false}}},
      {"the last stretch stops at the last day", 6, true, 3, {{7, false, true}}},
      {"taken today already", 2, false, 3, {{1, true, false}, {2, true, false}, {3, false, false}}},
      {"a new cycle", 0, true, 7,
       {{1, false, true}, {2, false, false}, {3, false, false}, {4, false, false}, {5, false, false},
        {6, false, false}, {7, false, false}}},
      {"no days to show", 2, true, 0, {}},
  };
  for (const Case& c : cases) {
    Panel(c.taken, c.canTake, c.displayDays);
    EXPECT_EQ(Tiles(), c.expected) << c.what;
    const bool hasToday = std::any_of(c.expected.begin(), c.expected.end(), [](const Tile& t) { return t.canGet; });
    EXPECT_EQ(static_cast<bool>(panel->TodayButton), hasToday) << c.what;
    world.DestroyImmediate(&panel->GetGameObject());
  }
}

// A tile shows its day and reward with the icon of the reward's kind; today's glows.
TEST_F(DailyBonusPanelTest, TilesShowTheirDayAndReward) {
  Panel(2, true);
  Run(0.1);
  const DailyBonusEntryView& third = Must(panel->Entries()[2]);
  EXPECT_EQ(Must(third.DayLabel).Text, "SID_DAY 3");  // no texts loaded: the key stands
  EXPECT_EQ(Must(third.RewardLabel).Text, "30");
  EXPECT_TRUE(Must(third.HealthImage).ActiveSelf());
  EXPECT_FALSE(Must(third.GemsImage).ActiveSelf());
  EXPECT_TRUE(Must(third.CurrentBackgnd).ActiveSelf());
  EXPECT_TRUE(Must(third.Animator).Enabled());
  EXPECT_FALSE(Must(Must(panel->Entries()[3]).CurrentBackgnd).ActiveSelf());
}

// Tapping today's tile pays once, advances the cycle and asks the panel to close; the counter
// follows the wallet once the icons have landed.
TEST_F(DailyBonusPanelTest, TodaysTilePaysOnceAndClosesThePanel) {
  Panel(1, true);
  Run(0.5);
  const int32_t before = Gems();
  Tap(Centre(panel->TodayButton));
  Tap(Centre(Must(panel->Entries()[1]).Button));
  EXPECT_EQ(Gems(), before + 20);
  EXPECT_EQ(bonus->DailyBonusCount(), 2);
  EXPECT_FALSE(bonus->IsCanTakeDailyBonus());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Must(Must(panel->Entries()[1]).DoneContainer).ActiveSelf());
}

// The game root's prompt: not below the configured level, at most once a calendar day.
TEST_F(DailyBonusPanelTest, ThePromptOpensOnceADayFromTheConfiguredLevel) {
  GameObject* overlay = library.Instantiate("LoaderBetween", world);
  ASSERT_NE(overlay, nullptr);
  manager->SetupForScene(overlay->GetComponent<LoaderBetween>());
  Bonus(0);
  const auto opened = [this] {
    size_t n = 0;
    for (::pigmenta::Panel* each : Stack()) n += each && each->TypeName() == "DailyBonusPanel";
    return n;
  };
  game->User->CurrentLevel = 2;
  game->ShowDailyBonusIfNeed();
  Run(3.0);
  EXPECT_EQ(opened(), 0u);
  game->User->CurrentLevel = 3;
  game->ShowDailyBonusIfNeed();
  Run(1.4);
  EXPECT_EQ(opened(), 0u);  // it waits 1.5 s
  Run(1.6);
  ASSERT_EQ(opened(), 1u);
  EXPECT_EQ(save->LastDailyBonusShowDate(), (LocalDateTime{2027, 1, 5, 10, 0, 0}));
  auto* shown = dynamic_cast<DailyBonusPanel*>(Stack().back());
  Tap(Centre(Must(shown).TodayButton));
  Run(2.0);
  EXPECT_EQ(opened(), 0u);
  game->ShowDailyBonusIfNeed();
  Run(3.0);
  EXPECT_EQ(opened(), 0u);  // the same day
  world.Clock().Set({2027, 1, 6, 0, 5, 0});
  game->ShowDailyBonusIfNeed();
  Run(3.0);
  ASSERT_EQ(opened(), 1u);
  EXPECT_TRUE(Must(Must(dynamic_cast<DailyBonusPanel*>(Stack().back())).Entries()[1]).IsCanGet());
}

}  // namespace
}  // namespace pigmenta
