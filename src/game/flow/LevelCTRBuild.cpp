// Building a level around its picture: the "Level" object, the picture under it, the level's
// definition, its place, its scale and the camera's colours.
#include <string>

#include "common/ExtensionMethods.h"
#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "fx/CameraGradientBackground.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "level/PolyArtLevel.h"
#include "level/PolyMeshBreakable.h"

namespace pigmenta {
namespace {
// Pictures are baked to fit the screen at this scale when their definition leaves it 0.
constexpr float kDefaultPolygonMeshScale = 1.2f;
// The backdrop blends to the new level's colours over this long (the gradient's default).
constexpr float kGradientSwitchSeconds = 1.0f;

const Template* FindPicture(World& world, const std::string& uid) {
  if (PigmentaGame::Exist()) {
    if (AssetsManager* assets = PigmentaGame::I()->AssetsManager.Get()) return assets->GetPolyPrefab(uid);
  }
  auto* library = world.Services().Get<TemplateLibrary>();
  return library ? library->Find(uid + "_level") : nullptr;
}
}  // namespace

void LevelCTR::PreloadNextPicture(int32_t solvedNum) {
  if (!PigmentaGame::Exist()) return;
  PigmentaGame* game = PigmentaGame::I();
  const ConfigManager* config = game->ConfigManager.Get();
  AssetsManager* assets = game->AssetsManager.Get();
  if (!config || !assets) return;
  // Past the play order the next level is drawn at random when it loads: a draw now would
  // shift the game's random sequence, so that picture is parsed when it is known.
  const int32_t next = LevelAfterSolved(solvedNum);
  if (next < 1 || next > static_cast<int32_t>(config->AllLevels.size())) return;
  assets->PreloadPolyPrefab(config->AllLevels[static_cast<size_t>(next - 1)]);
}

GameObject* LevelCTR::GeneratePolyLevelGO(const std::string& UID) {
  World& world = GetWorld();
  const Template* picture = UID.empty() ? nullptr : FindPicture(world, UID);
  if (!picture) {
    LogError("GeneratePolyLevel");
    return nullptr;
  }
  auto* library = world.Services().Get<TemplateLibrary>();
  return picture->Instantiate(world, nullptr, std::nullopt, std::nullopt, library ? library->Lookup() : TemplateLookup{});
}

GameObject* LevelCTR::CreateLevel(const std::string& LevelName, int32_t LNum) {
  World& world = GetWorld();
  GameObject* levelObject = world.CreateObject("Level");
  Level* level = Level::AddTo(*levelObject);
  GameObject* instance = level ? GeneratePolyLevelGO(LevelName) : nullptr;
  auto* art = instance ? instance->GetComponent<PolyArtLevel>() : nullptr;
  auto* info = instance ? instance->GetComponent<FLevelInfo>() : nullptr;
  const PolyMeshBreakable* mesh = art ? art->Level.Get() : nullptr;
  if (!instance || !art || !info || !mesh || mesh->TotalPieces <= 0) {
    // A picture without pieces could never be solved (and its progress would divide by zero).
    LogError("{0} Failed to create Level {1}", GetGameObject().Name(), LevelName);
    if (instance) world.Destroy(instance);
    world.Destroy(levelObject);
    return nullptr;
  }
  art->GetTransform().SetParent(&levelObject->GetTransform(), true);
  info->InitEntriesData();
  info->Num = LNum;
  Ref<LevelCTR> self(this);
  level->Init(info, art, [self] {
    if (LevelCTR* controller = self.Get()) controller->OnAppearComplete();
  });
  if (GameObject* place = LevelPosition.Get()) levelObject->GetTransform().SetParent(&place->GetTransform(), false);
  if (info->PolygonMeshScale == 0.0f) info->PolygonMeshScale = kDefaultPolygonMeshScale;
  levelObject->GetTransform().SetLocalScale(Vec3(info->PolygonMeshScale));
  if (::pigmenta::CameraGradientBackground* gradient = CGBackground()) {
    gradient->SwitchColors(info->GradientTopColor, info->GradientBottomColor, kGradientSwitchSeconds);
  }
  return levelObject;
}

}  // namespace pigmenta
