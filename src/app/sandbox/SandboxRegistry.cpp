/*
 * Looks up sandbox scenes by name in one constant table and starts the chosen one.
 * FindSandboxScene scans the table, and StartSandbox registers the builder it finds with the world
 * and loads that scene in the same call. The table is the only state kept here, so the span and
 * the pointers handed out stay valid for the whole run.
 */
#include "app/sandbox/SandboxRegistry.h"

#include <array>
#include <string>

#include "app/sandbox/SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Each row spells out its type because std::array deduces the element type and the length from the
// rows, so a new row needs no count changed. Lookup takes the first match: a repeated name would
// hide the later row.
constexpr std::array kScenes = {
    SandboxScene{"mesh", "a low-poly picture of vertex-coloured triangle pieces, some breaking", BuildMeshScene},
    SandboxScene{"gradient", "the camera's gradient background and vertical and radial panels", BuildGradientScene},
    SandboxScene{"sprites", "procedural sprites: 9-sliced panels, tints, flips, pivots", BuildSpritesScene},
    SandboxScene{"lines", "a tapered aim line, a closed outline and a trail behind a moving object", BuildLinesScene},
    SandboxScene{"particles", "debris bursts falling onto a plane, every collision marked", BuildParticlesScene},
    SandboxScene{"render", "all of the above together", BuildRenderScene},
    SandboxScene{"ui", "a demo panel of the interface toolkit that opens and closes with tweens", BuildUiScene},
    SandboxScene{"panels", "the terms panel of a first start over menu tiles, from the panel templates", BuildPanelsScene},
    SandboxScene{"physics", "shells leave damage areas without bodies that break the pieces of a picture",
                 BuildPhysicsScene},
    SandboxScene{"catapult", "the catapult with a queue of shells: press, pull back and release to shoot",
                 BuildCatapultScene},
    SandboxScene{"picture", "a baked picture appears, waves, shows broken pieces, pulses and leaves", BuildPictureScene},
    SandboxScene{"levelui", "the in-level display's menu face over a backdrop", BuildLevelUiScene},
    SandboxScene{"levelui-play", "the in-level display's in-game face: shell column and progress", BuildLevelUiPlayScene},
    SandboxScene{"addshells", "the shell shop after a failure, over the in-game face", BuildAddShellsScene},
    SandboxScene{"giftshells", "the free shell gift at the start of play", BuildGiftShellsScene},
    SandboxScene{"replayshells", "the shell offer for a video before a replay", BuildReplayShellsScene},
    SandboxScene{"nores", "the not-enough-gems panel", BuildNoResScene},
    SandboxScene{"entries-lemon", "the game scene playing Lemon: a gem bonus with its amount", BuildEntriesLemonScene},
    SandboxScene{"entries-carrot", "the game scene playing Carrot: two linked charges", BuildEntriesCarrotScene},
    SandboxScene{"entries-hamburger", "the game scene playing Hamburger: a pair of portals", BuildEntriesHamburgerScene},
    SandboxScene{"entries-frog", "the game scene playing Frog: glue", BuildEntriesFrogScene},
    SandboxScene{"entries-watermelon", "the game scene playing Watermelon: two bounce bars", BuildEntriesWatermelonScene},
};

}  // namespace

std::span<const SandboxScene> SandboxScenes() { return kScenes; }

// Compares whole names with case: "levelui" does not find "levelui-play", and "Mesh" finds
// nothing.
const SandboxScene* FindSandboxScene(std::string_view name) {
  for (const SandboxScene& scene : kScenes) {
    if (scene.name == name) return &scene;
  }
  return nullptr;
}

bool StartSandbox(World& world, std::string_view name) {
  const SandboxScene* scene = FindSandboxScene(name);
  if (!scene) {
    std::string known;
    // The separator goes in front of each name but the first, giving "mesh, gradient, sprites" and
    // so on.
    for (const SandboxScene& s : kScenes) known += (known.empty() ? "" : ", ") + std::string(s.name);
    LogError("unknown sandbox scene {0} (known: {1})", name, known);
    return false;
  }
  // The prefix keeps sandbox names apart from scenes registered under plain names: "mesh" is
  // loaded as "Sandbox/mesh".
  const std::string sceneName = "Sandbox/" + std::string(scene->name);
  world.RegisterScene(sceneName, scene->build);
  return world.LoadSceneNow(sceneName);
}

}  // namespace pigmenta
