// The settings panel, the exit question and the language switch, in the shipped templates:
// every switch acts and is stored at once, and a restart shows what was stored.
#include <memory>

#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "config/LocaleText.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Preferences.h"
#include "fx/Appearance.h"
#include "fx/PatternAssist.h"
#include "game/ui/PanelFixture.h"
#include "platform/PlatformServices.h"
#include "services/SoundManager.h"
#include "ui/OnOffButton.h"
#include "ui/panels/ExitPanel.h"
#include "ui/panels/SettingsPanel.h"

namespace pigmenta {
namespace {

// Haptics that count pulses instead of making them. A pulse sent while disabled is not counted, so
// ImpulseCount also shows whether the switch was on at that moment.
class CountingHaptics final : public Haptics {
 public:
  void LightImpulse() override {
    if (IsEnabled()) CountImpulse();
  }
};

// Fixture with the game root, sound, language and haptics that the settings panel acts on, over
// preferences kept in memory.
class MenuPanelsTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // The preferences go in before the components that read them, above all before the sound
    // manager's Init.
    preferences = &world.Services().Add(Preferences::InMemory());
    // Registered under the base type Haptics, the type the code under test looks up.
    haptics = &world.Services().Add<Haptics>(std::make_unique<CountingHaptics>());
    AddGameRoot(100, 5);
    sound = game->GetGameObject().AddComponent<SoundManager>();
    game->SoundManager = sound;
    sound->Init();
    // The language manager is not initialised here; the language test calls Init itself when it
    // needs loaded texts.
    locale = game->GetGameObject().AddComponent<LocaleManager>();
    game->LocaleManager = locale;
  }
  void TearDown() override {
    // Removes the static game instance, so the next test's AddGameRoot starts afresh.
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  SettingsPanel& OpenSettings() {
    EXPECT_TRUE(manager->ShowSettingsPanel());
    Run(0.6);  // past the appear animation
    return Must(dynamic_cast<SettingsPanel*>(Stack().back()));
  }
  // Reads the switch's own flag, while ShowsOnState reads what the player sees. An unknown index
  // throws from at().
  static bool Shown(SettingsPanel& panel, SettingsPanel::SwitchIndex index) {
    return Must(panel.OnOffButtons.at(static_cast<size_t>(index))).IsOn;
  }
  static bool ShowsOnState(SettingsPanel& panel, SettingsPanel::SwitchIndex index) {
    const OnOffButton& view = Must(panel.OnOffButtons.at(static_cast<size_t>(index)));
    // Both halves count: the on picture must be visible and the off picture hidden, so a switch
    // showing both is not taken as on.
    return Must(view.OnStateGo).ActiveSelf() && !Must(view.OffStateGo).ActiveSelf();
  }
  /// A restart as far as the switches go: a new sound manager and configuration read the store.
  void Restart() {
    sound->Init();
    auto* config = game->GetGameObject().AddComponent<ConfigManager>();
    config->GeneralSettings.emplace();
    config->GeneralSettings->TapticSettings.emplace();
    // The configured default is on, the opposite of what the test stores, so an off state after
    // SetupTapticValues can come only from the store.
    config->GeneralSettings->TapticSettings->TapticOn = true;
    config->SetupTapticValues();
  }

  Preferences* preferences = nullptr;
  Haptics* haptics = nullptr;
  SoundManager* sound = nullptr;
  LocaleManager* locale = nullptr;
};

TEST_F(MenuPanelsTest, SwitchesActAreStoredAndShowTheStoredStateAfterARestart) {
  SettingsPanel& panel = OpenSettings();
  EXPECT_TRUE(Shown(panel, SettingsPanel::kSound));
  EXPECT_TRUE(ShowsOnState(panel, SettingsPanel::kMusic));
  Tap(Centre(panel.SoundButton));
  Tap(Centre(panel.MusicButton));
  Tap(Centre(panel.VibrationButton));
  EXPECT_TRUE(sound->IsMuted);
  EXPECT_TRUE(sound->IsBGMuted);
  EXPECT_FALSE(haptics->IsEnabled());
  EXPECT_FALSE(ShowsOnState(panel, SettingsPanel::kSound));
  EXPECT_FALSE(Shown(panel, SettingsPanel::kVibration));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(preferences->GetInt(SoundManager::kSoundVolumeKey, -1), 0);
  EXPECT_EQ(preferences->GetInt(SoundManager::kMusicVolumeKey, -1), 0);
  EXPECT_EQ(preferences->GetInt(ConfigManager::kVibrationKey, -1), ConfigManager::kVibrationOff);
  panel.Close();
  Run(1.0);

  // Switched on by hand, so the off state expected below has to come from Restart and not be left
  // over from the tap.
  haptics->SetEnabled(true);
  Restart();  // the configuration's default says on; the stored choice wins
  EXPECT_TRUE(sound->IsMuted);
  EXPECT_TRUE(sound->IsBGMuted);
  EXPECT_FALSE(haptics->IsEnabled());
  SettingsPanel& again = OpenSettings();
  for (auto index : {SettingsPanel::kSound, SettingsPanel::kMusic, SettingsPanel::kVibration}) {
    EXPECT_FALSE(Shown(again, index)) << index;
    EXPECT_FALSE(ShowsOnState(again, index)) << index;
  }
  Tap(Centre(again.VibrationButton));
  EXPECT_EQ(preferences->GetInt(ConfigManager::kVibrationKey, -1), ConfigManager::kVibrationOn);
  // One pulse in the whole test: switching vibration off earlier gave none, and switching it on
  // gives exactly one.
  EXPECT_EQ(haptics->ImpulseCount(), 1);  // switching it on is felt
}

TEST_F(MenuPanelsTest, ThePatternAssistIsStoredAndHatchesTheWholePiecesOfEveryPicture) {
  // A picture on screen, drawing with its artwork material as during play.
  const auto shared = std::make_shared<Material>(nullptr, "PolyArtBackground");
  // Starts at 0, so a later 1 can come only from the assist.
  shared->SetFloat("_Hatch", 0.0f);
  const auto makePicture = [this, &shared](const char* name) {
    GameObject* object = world.CreateObject(name);
    auto* renderer = object->AddComponent<MeshRenderer>();
    auto* appearance = object->AddComponent<Appearance>();
    appearance->MeshRenderer = renderer;
    appearance->ArtBGMaterial = shared;
    // The appearance gets a few frames to set itself up before its material is read.
    Run(0.05);
    // Taken from the appearance after those frames, not from shared: the hatch must show on the
    // renderer's material while shared stays at 0.
    renderer->SetSharedMaterial(appearance->ArtBGMaterial);
    return appearance;
  };
  // Reads the material the renderer draws with, which is what the player would see.
  const auto hatch = [](const Appearance* picture) { return picture->MeshRenderer->SharedMaterial()->GetFloat("_Hatch"); };
  Appearance* picture = makePicture("Picture");
  EXPECT_EQ(hatch(picture), 0.0f);

  SettingsPanel& panel = OpenSettings();
  EXPECT_FALSE(Shown(panel, SettingsPanel::kPatternAssist));
  Tap(Centre(panel.AssistButton));
  EXPECT_TRUE(ShowsOnState(panel, SettingsPanel::kPatternAssist));
  EXPECT_EQ(preferences->GetInt(PatternAssist::kPreferenceKey, -1), 1);
  EXPECT_EQ(hatch(picture), 1.0f) << "the picture on screen is hatched at once";
  EXPECT_EQ(shared->GetFloat("_Hatch"), 0.0f) << "the template's own material is never changed";
  panel.Close();
  Run(1.0);

  // This picture is made with the assist already on and no switch tapped since, so it must pick up
  // the stored choice by itself.
  EXPECT_EQ(hatch(makePicture("Next")), 1.0f) << "the next picture starts hatched";
  SettingsPanel& again = OpenSettings();
  EXPECT_TRUE(ShowsOnState(again, SettingsPanel::kPatternAssist));
  Tap(Centre(again.AssistButton));
  EXPECT_EQ(preferences->GetInt(PatternAssist::kPreferenceKey, -1), 0);
  // The first picture is still in the world, so switching off has to reach it as well.
  EXPECT_EQ(hatch(picture), 0.0f);
  EXPECT_FALSE(ShowsOnState(again, SettingsPanel::kPatternAssist));
}

TEST_F(MenuPanelsTest, TheLanguageButtonSwitchesEveryTextAtOnceAndTheChoiceWinsAtTheNextStart) {
  locale->Init();
  Run(0.1);
  ASSERT_EQ(locale->CurrentLanguage(), Lang::en);
  SettingsPanel& panel = OpenSettings();
  Label* title = nullptr;
  std::vector<Label*> labels;
  // Inactive children are included, so a label that is hidden at the moment is found too. The
  // title is then picked by its object's name, not by its text, which is what changes.
  panel.GetGameObject().GetComponentsInChildren(labels, true);
  for (Label* label : labels) {
    if (label->GetGameObject().Name() == "Title") title = label;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text, "Settings");
  EXPECT_EQ(Must(panel.LanguageLabel).Text, "English");
  Tap(Centre(panel.LanguageButton));
  // No Run follows the tap: language, title and button label must all have changed by the time it
  // returns.
  EXPECT_EQ(locale->CurrentLanguage(), Lang::ru);
  EXPECT_EQ(title->Text, "Настройки");
  EXPECT_EQ(Must(panel.LanguageLabel).Text, "Русский");
  EXPECT_EQ(preferences->GetInt(LocaleManager::kLangKey, -1), static_cast<int64_t>(Lang::ru));

  // The next start on an English device keeps the player's choice.
  auto* next = world.CreateObject("NextStart")->AddComponent<LocaleManager>();
  bool loaded = false;
  // Connected before Init, so the signal can't be missed however early it comes.
  Connection done = next->OnInitDone.Connect([&loaded](bool ok) { loaded = ok; });
  next->Init();
  Run(0.1);
  EXPECT_TRUE(loaded);
  // The first manager's tap stored Russian; the second one shares only the preferences with it, so
  // the choice must have come from there.
  EXPECT_EQ(next->CurrentLanguage(), Lang::ru);
}

TEST_F(MenuPanelsTest, TheExitQuestionQuitsOnYesOnceAndOnlyClosesOnNoOrBack) {
  int quits = 0;
  // Opens the question and replaces its quit action with a counter, so a test can answer yes
  // without ending the program. The Run lets the panel finish appearing before it is tapped.
  auto open = [&]() -> ExitPanel& {
    EXPECT_TRUE(manager->ShowExitPanel());
    auto* panel = dynamic_cast<ExitPanel*>(Stack().back());
    Must(panel).YesCallback = [&quits] { ++quits; };
    Run(0.6);
    return *panel;
  };
  ExitPanel& first = open();
  Tap(Centre(first.NoButton));
  Run(1.0);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(quits, 0);

  open();
  manager->CloseTopPanel();  // the back key with the question open
  Run(1.0);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(quits, 0);

  ExitPanel& third = open();
  Tap(Centre(third.YesButton));
  // The second tap comes while the panel is still closing, and must not quit again: the count
  // stays at 1.
  Tap(Centre(third.YesButton));
  EXPECT_EQ(quits, 1);

  // The busy flag is set by hand, without a real panel behind it, to show that the flag alone is
  // enough to refuse the question.
  manager->IsPanelShowing = true;  // a full-screen panel is being opened
  EXPECT_FALSE(manager->ShowExitPanel());
}

TEST_F(MenuPanelsTest, TheBackKeyOnTheMenuAsksAndAgainCloses) {
  auto* input = &world.AddSystem(std::make_unique<InputSystem>());
  (void)input;
  ASSERT_TRUE(world.GetSystem<InputSystem>()->InjectKey("back"));
  // The question has to finish appearing first, as a panel that is still appearing ignores the
  // back key and the second press would be lost.
  Run(0.6);
  ASSERT_EQ(Stack().size(), 1u);
  EXPECT_NE(dynamic_cast<ExitPanel*>(Stack().back()), nullptr);
  ASSERT_TRUE(world.GetSystem<InputSystem>()->InjectKey("back"));
  Run(1.0);
  EXPECT_TRUE(Stack().empty());
}

}  // namespace
}  // namespace pigmenta
