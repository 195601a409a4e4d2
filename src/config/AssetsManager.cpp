#include "config/AssetsManager.h"

#include <string>

#include "config/MyPictures.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {
constexpr std::string_view kLevelSuffix = "_level";

// The picture template's name is the level identifier with "_level"; callers that add the
// ending themselves get the same template.
std::string PictureName(std::string_view levelUID) {
  std::string name(levelUID);
  if (!name.empty() && !name.ends_with(kLevelSuffix)) name += kLevelSuffix;
  return name;
}
}  // namespace

::pigmenta::StreamingAssetsHandler& AssetsManager::Handler() {
  ::pigmenta::StreamingAssetsHandler* handler = StreamingAssetsHandler.Get();
  if (!handler) {
    handler = GetComponent<::pigmenta::StreamingAssetsHandler>();
    if (!handler) handler = GetGameObject().AddComponent<::pigmenta::StreamingAssetsHandler>();
    StreamingAssetsHandler = handler;
  }
  return *handler;
}

Routine AssetsManager::InitializeCoroutine() {
  Handler();
  co_await LoadPreloadedBundlesAsync();
}

Routine AssetsManager::LoadPreloadedBundlesAsync() {
  // The load runs as the handler's own routine, so it stops (and this wait ends) if the
  // handler goes first, instead of resuming into a dead component.
  ::pigmenta::StreamingAssetsHandler& handler = Handler();
  co_await WaitFor(handler.StartRoutine(handler.LoadStreamingAssets()));
}

const Template* AssetsManager::GetGeneralPrefab(std::string_view assetName) {
  return Handler().GetTemplateFromBundle(::pigmenta::StreamingAssetsHandler::kGeneralBundle, assetName);
}

const Template* AssetsManager::GetPolyPrefab(std::string_view levelUID) {
  const std::string name = PictureName(levelUID);
  if (MyPictures::IsImportedUid(name)) return Handler().GetMyPictureTemplate(name);
  return Handler().GetTemplateFromBundle(::pigmenta::StreamingAssetsHandler::kPolyBundle, name);
}

void AssetsManager::PreloadPolyPrefab(std::string_view levelUID) {
  // An imported picture is small and read from the data folder when asked for.
  if (MyPictures::IsImportedUid(levelUID)) return;
  Handler().PreloadTemplate(::pigmenta::StreamingAssetsHandler::kPolyBundle, PictureName(levelUID));
}

std::optional<SpriteAsset> AssetsManager::GetSprite(std::string_view assetName) {
  return Handler().GetSpriteFromBundle(::pigmenta::StreamingAssetsHandler::kGeneralBundle, assetName);
}

std::optional<SpriteAsset> AssetsManager::GetResSprite(ResType type) { return GetSprite(ToString(type)); }

std::optional<PuzzleMesh> AssetsManager::GetPuzzleMeshFromBundle(std::string_view puzzleUID,
                                                                 std::string_view /*packUID*/) {
  if (MyPictures::IsImportedUid(puzzleUID)) return Handler().GetMyPictureMesh(puzzleUID);
  return Handler().GetMeshFromBundle(::pigmenta::StreamingAssetsHandler::kPolyBundle, puzzleUID);
}

bool AssetsManager::HasAssetBundleDownloaded(std::string_view bundleName) const {
  const ::pigmenta::StreamingAssetsHandler* handler = StreamingAssetsHandler.Get();
  return handler && handler->HasLoadedBundle(bundleName);
}

void AssetsManager::AddNewBundle(std::string_view bundleName) { Handler().AddBundle(bundleName); }

}  // namespace pigmenta
