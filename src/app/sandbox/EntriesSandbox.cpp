// "entries-lemon", "entries-carrot", "entries-hamburger", "entries-frog", "entries-watermelon":
// the game scene playing one level with placed
// entries, started straight away as the gallery would start it, for looking at the entries
// (their templates, the amount label, the line between linked charges) in a real level.
// The scene runs without the game's start-up, so the controller's own first load and the
// display's texts log that their managers are missing; the level shown is the one asked for.

#include <string>

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "fx/EffectMaterials.h"
#include "fx/PictureMaterials.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/damage/GamePhysicsLayers.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

/// Starts the level once the scene's controller has started: loads it, then starts play
/// when its artwork has appeared (the state stays START until then).
class EntriesShowcase final : public Component {
  PG_COMPONENT(EntriesShowcase)
 public:
  std::string LevelName;

  void Start() override { StartRoutine(Play()); }

 private:
  Routine Play() {
    co_await NextFrame();
    LevelCTR* controller = GetWorld().FindObjectOfType<LevelCTR>();
    if (!controller) {
      LogError("the entries sandbox found no level controller in the game scene");
      co_return;
    }
    // A game root without its start-up, made once the scene has started (so that the
    // controller does not ask it for a level): its panel manager is all the entries need.
    GameObject* root = GetWorld().CreateObject("GameRoot");
    auto* game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);
    auto* manager = root->AddComponent<UIManager>();
    manager->Init();
    game->UI = manager;
    controller->LoadLevel(0, LevelName);
    co_await Seconds(3.0f);
    if (LevelCTR* live = GetWorld().FindObjectOfType<LevelCTR>()) live->StartLevel(true);
  }
};

bool BuildEntriesLevel(World& world, const char* levelName) {
  auto* library = world.Services().Get<TemplateLibrary>();
  auto* render = world.GetSystem<RenderSystem>();
  if (!SandboxReady(world) || !library || !render) return false;
  if (auto* physics = world.GetSystem<PhysicsSystem>()) ApplyGamePhysicsLayers(*physics);
  PictureMaterials::Register(*render);
  RegisterEffectMaterials(world);
  const Template* scene = library->Find("InGame");
  if (!scene || scene->InstantiateScene(world, library->Lookup()).empty()) {
    LogError("the entries sandbox cannot build the game scene InGame");
    return false;
  }
  world.CreateObject("EntriesShowcase")->AddComponent<EntriesShowcase>()->LevelName = levelName;
  return true;
}

}  // namespace

bool BuildEntriesLemonScene(World& world) { return BuildEntriesLevel(world, "Lemon"); }
bool BuildEntriesCarrotScene(World& world) { return BuildEntriesLevel(world, "Carrot"); }
bool BuildEntriesHamburgerScene(World& world) { return BuildEntriesLevel(world, "Hamburger"); }
bool BuildEntriesFrogScene(World& world) { return BuildEntriesLevel(world, "Frog"); }
bool BuildEntriesWatermelonScene(World& world) { return BuildEntriesLevel(world, "Watermelon"); }

}  // namespace pigmenta
