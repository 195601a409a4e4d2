// "levelui", "levelui-play", "addshells", "giftshells", "replayshells", "nores": the in-level
// display from its template over a backdrop, in its menu or in-game face, and the shell offer
// panels over it, opened through the panel manager. The texts show in the system language
// (--lang) from the built-in language tables, as the game would show them.

#include <map>
#include <regex>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/BuiltinResources.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "platform/PlatformServices.h"
#include "ui/HealthUI.h"
#include "ui/LevelProgressSlider.h"
#include "ui/ShellsPart.h"
#include "ui/UILevelCTR.h"
#include "ui/UIManager.h"
#include "ui/UpperResources.h"

namespace pigmenta {
namespace {

/// Shows every label that holds a key in the system language's built-in table.
class SandboxTranslator final : public Component {
  PG_COMPONENT(SandboxTranslator)
 public:
  // Key to shown text. An empty table is valid: the labels then keep their keys.
  std::map<std::string, std::string, std::less<>> Table;

  // Scans the whole scene on each call instead of once at the start, so labels of panels opened
  // later, and texts set again by other code, are translated too.
  void LateUpdate() override {
    std::vector<Label*> labels;
    for (GameObject* root : GetWorld().Roots()) root->GetComponentsInChildren(labels, true);
    // Code that asks for a text without a language table gets the key back, sometimes
    // inside a longer text ("SID_LEVEL 1"): every key in a label is replaced.
    static const std::regex key("SID_[A-Z0-9_]+");
    for (Label* label : labels) {
      // The plain search spares labels without a key the regex pass and leaves their text
      // unassigned.
      if (label->Text.find("SID_") == std::string::npos) continue;
      std::string shown;
      auto last = label->Text.cbegin();
      // The match iterators and `last` point into label->Text, so the result grows in a separate
      // string and the label is only assigned after the loop. For "SID_LEVEL 1" the match covers
      // the first 9 characters; its translation is appended, `last` moves to the space, and the
      // tail " 1" follows after the loop.
      for (std::sregex_iterator it(label->Text.begin(), label->Text.end(), key), end; it != end; ++it) {
        shown.append(last, label->Text.cbegin() + it->position());
        const auto found = Table.find(it->str());
        // A key the table lacks is put back as it was, so it stays readable on screen.
        shown += found != Table.end() ? found->second : it->str();
        last = label->Text.cbegin() + it->position() + it->length();
      }
      shown.append(last, label->Text.cend());
      label->Text = std::move(shown);
    }
  }
};

// Returns an empty table when the resource is absent, cannot be parsed or has no "Data"; the scene
// is still built in that case.
std::map<std::string, std::string, std::less<>> LoadTable(World& world) {
  const SystemLanguage* language = world.Services().Get<SystemLanguage>();
  // Two tables are used here: Russian for the code "ru", English for every other language and also
  // when no language service is registered.
  const std::string code = language && language->LanguageCode() == "ru" ? "ru" : "en";
  std::map<std::string, std::string, std::less<>> table;
  const auto text = BuiltinResources::Find("Locale_" + code + "JSON");
  if (!text) return table;
  std::string failure;
  // A failed read becomes a discarded JSON value, which is not an object, so the check below
  // covers parse failures as well as a wrong top-level type.
  const nlohmann::json document =
      ReadJson(*text, JsonLimits::Document(), failure).value_or(nlohmann::json::value_t::discarded);
  if (!document.is_object() || !document.contains("Data")) return table;
  // When a SID occurs twice the later entry wins. An entry without one lands under the empty key,
  // which the translator's pattern cannot match.
  for (const auto& entry : document["Data"]) table[entry.value("SID", "")] = entry.value("LString", "");
  return table;
}

// Borrowed pointers to components that live in the world. Both are set or both are null, which is
// why the builders test `display` alone.
struct Display {
  UIManager* manager = nullptr;
  UILevelCTR* display = nullptr;
};

// Builds what all the scenes here share, each step resting on the one before: the UIRoot template,
// the panel manager and its Init, the safe area the manager then reports, and the LevelUI template
// below that area. If a required step fails the result is an empty Display and the scene builder
// returns false.
Display BuildDisplay(World& world) {
  auto* library = world.Services().Get<TemplateLibrary>();
  if (!SandboxReady(world) || !library) return {};
  AddSandboxCamera(world, Color{0.98f, 0.84f, 0.72f, 1.0f});
  if (!library->Instantiate("UIRoot", world)) return {};
  GameObject* game = world.CreateObject("Game");
  game->AddComponent<SandboxTranslator>()->Table = LoadTable(world);
  auto* manager = game->AddComponent<UIManager>();
  manager->Init();
  SafeArea* area = manager->SafeArea();
  // A null safe area leaves `ui` null and so `display` null, so the single check below handles all
  // three failures.
  GameObject* ui = area ? library->Instantiate("LevelUI", world, &area->GetTransform()) : nullptr;
  auto* display = ui ? ui->GetComponent<UILevelCTR>() : nullptr;
  if (!display) return {};
  display->Init(nullptr, nullptr);
  // Hands the display's own containers to the manager before any builder asks it to open a panel.
  manager->SetGameSceneUI(display->FullscreenPanelsContainer.Get(), display->PopupPanelsContainer.Get(),
                          display->UIElementsContainer.Get(), display->ResContainer.Get(),
                          display->LevelProgressSlider.Get());
  // Sample values for the counters. Each part is optional, so a template without one still gives a
  // usable display.
  if (UpperResources* counters = display->ResContainer.Get()) {
    if (Label* gems = counters->GemsLabel.Get()) gems->SetText("250");
    if (HealthUI* health = counters->HealthUI.Get()) health->SetCurrentHealth(5);
  }
  return {manager, display};
}

const std::vector<StrInt> kOffers = {{"Shell_Bomb", 3}, {"Shell_Rocket", 2}, {"Shell_SteelBall", 5}};

bool BuildMenu(World& world) {
  Display scene = BuildDisplay(world);
  if (!scene.display) return false;
  // The sticker is set before the START elements are shown, so that call already finds it.
  scene.display->LevelSticker = Sticker::Hard;
  scene.display->ShowElementsForState(LevelState::START);
  return true;
}

// Only a missing display makes this fail; without the shell column or the progress bar the scene
// is still shown, just without their sample contents.
bool BuildPlay(World& world) {
  Display scene = BuildDisplay(world);
  if (!scene.display) return false;
  scene.display->ShowElementsForState(LevelState::GAME);
  if (ShellsPart* column = scene.display->ShellsPart.Get()) {
    column->Set({{"Shell_Bomb", 2}, {"Shell_Rocket", 1}, {"Shell_Shuriken", 3}, {"Shell_SteelBall", 1}});
  }
  if (LevelProgressSlider* bar = scene.display->LevelProgressSlider.Get()) bar->GoToValue(0.45f);
  return true;
}

bool BuildAddShells(World& world) {
  Display scene = BuildDisplay(world);
  if (!scene.display) return false;
  scene.display->ShowElementsForState(LevelState::GAME);
  // The panel is the point of this scene, so a null result from the manager counts as a failed
  // build, as in the three builders below.
  return scene.manager->ShowAddShellsPanel(kOffers, 1.44f, nullptr, nullptr, 1) != nullptr;
}

bool BuildGiftShells(World& world) {
  Display scene = BuildDisplay(world);
  if (!scene.display) return false;
  scene.display->ShowElementsForState(LevelState::START);
  return scene.manager->ShowSubGiftShellsPanel({{"Shell_Bomb", 3}, {"Shell_Rocket", 2}}, nullptr) != nullptr;
}

bool BuildReplayShells(World& world) {
  Display scene = BuildDisplay(world);
  if (!scene.display) return false;
  scene.display->ShowElementsForState(LevelState::START);
  return scene.manager->ShowAdsShellsPanel({{"Shell_PenetrationBall", 2}}, nullptr) != nullptr;
}

bool BuildNoRes(World& world) {
  Display scene = BuildDisplay(world);
  if (!scene.display) return false;
  scene.display->ShowElementsForState(LevelState::START);
  return scene.manager->ShowNoResPanel() != nullptr;
}

}  // namespace

bool BuildLevelUiScene(World& world) { return BuildMenu(world); }
bool BuildLevelUiPlayScene(World& world) { return BuildPlay(world); }
bool BuildAddShellsScene(World& world) { return BuildAddShells(world); }
bool BuildGiftShellsScene(World& world) { return BuildGiftShells(world); }
bool BuildReplayShellsScene(World& world) { return BuildReplayShells(world); }
bool BuildNoResScene(World& world) { return BuildNoRes(world); }

}  // namespace pigmenta
