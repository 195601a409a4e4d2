// "panels": the terms panel as a first start shows it, over a backdrop of menu-like tiles,
// built from the shipped templates through the panel manager. The window pops in, and the
// texts show in the language the game runs in (their keys without a language table).

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAssets.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

void AddBackdropTiles(World& world, Transform& parent) {
  auto* assets = world.Services().Get<UIAssets>();
  const char* icons[] = {"Shell_Bomb", "Shell_Fan", "Shell_Rocket", "Star", "Gift", "Diamond", "GEMS", "HEALTH", "Lock"};
  for (int i = 0; i < 9; ++i) {
    GameObject* tile = world.CreateObject("Tile", &parent);
    auto* rect = tile->AddComponent<RectTransform>();
    rect->AnchorAt({0.2f + 0.3f * static_cast<float>(i % 3), 0.78f - 0.26f * static_cast<float>(i / 3)}, {260, 260});
    auto* card = tile->AddComponent<Image>();
    if (assets) card->SpriteAsset = assets->GetSprite(i == 4 ? "Tile_Current" : "Tile_Card");
    card->Type = ImageType::Sliced;
    GameObject* icon = world.CreateObject("Icon", &tile->GetTransform());
    icon->AddComponent<RectTransform>()->AnchorAt({0.5f, 0.5f}, {160, 160});
    auto* image = icon->AddComponent<Image>();
    if (assets) image->SpriteAsset = assets->GetSprite(icons[i]);
    image->PreserveAspect = true;
  }
}

}  // namespace

bool BuildPanelsScene(World& world) {
  if (!SandboxReady(world)) return false;
  auto* library = world.Services().Get<TemplateLibrary>();
  if (!library) {
    LogError("the panels sandbox needs the template library");
    return false;
  }
  AddSandboxCamera(world, Color{0.81f, 0.76f, 0.95f, 1.0f});
  GameObject* root = library->Instantiate("UIRoot", world);
  if (!root) return false;
  auto* manager = world.CreateObject("Game")->AddComponent<UIManager>();
  manager->Init();
  SafeArea* area = manager->SafeArea();
  if (!area) return false;
  GameObject* menu = world.CreateObject("Menu", &area->GetTransform());
  menu->AddComponent<RectTransform>()->StretchToParent();
  menu->GetTransform().SetSiblingIndex(0);
  AddBackdropTiles(world, menu->GetTransform());
  GameObject* overlay = library->Instantiate("LoaderBetween", world);
  manager->SetupForScene(overlay ? overlay->GetComponent<LoaderBetween>() : nullptr);
  return manager->ShowTermsPanel([] { LogInfo("terms accepted"); }) != nullptr;
}

}  // namespace pigmenta
