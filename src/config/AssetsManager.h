#pragma once
// AssetsManager: the content lookup by name, a component on the game root. Panels and
// effects come from the "general" bundle, level pictures and their meshes from "poly".
// It delegates to the StreamingAssetsHandler on the same object, which start-up adds and
// which keeps the bundles open; see that class for the error lines of a failed lookup.
// Every lookup gives nothing when the asset is missing, and callers show nothing then.

#include <optional>
#include <string_view>

#include "config/BundleAssets.h"
#include "config/SharedTypes.h"
#include "config/StreamingAssetsHandler.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Template;

class AssetsManager final : public Component {
  PG_COMPONENT(AssetsManager)
 public:
  /// The loader on this object; set by InitializeCoroutine (or by the first lookup).
  Ref<::pigmenta::StreamingAssetsHandler> StreamingAssetsHandler;

  /// Start-up: adds the handler to this object and opens "general"; the game root awaits it.
  Routine InitializeCoroutine();
  /// Runs the handler's LoadStreamingAssets and waits for it.
  Routine LoadPreloadedBundlesAsync();

  /// A panel or effect template of "general"; nullptr when missing. The template belongs
  /// to the TemplateLibrary service; instantiate it, never keep it past that service.
  const Template* GetGeneralPrefab(std::string_view assetName);
  /// A level's picture template from "poly": "<UID>_level" (a name already ending in
  /// "_level" is used as it is), or an imported picture's from MyPictures; nullptr when missing.
  const Template* GetPolyPrefab(std::string_view levelUID);
  /// Starts parsing a level's picture template away from the main thread, so that the
  /// GetPolyPrefab which follows only takes it (see StreamingAssetsHandler::PreloadTemplate).
  void PreloadPolyPrefab(std::string_view levelUID);
  /// A sprite of "general" ("Shell_Bomb", "GEMS"); nothing when missing.
  std::optional<SpriteAsset> GetSprite(std::string_view assetName);
  /// The icon of a resource type: the sprite named after its member ("GEMS", "HEALTH").
  std::optional<SpriteAsset> GetResSprite(ResType type);
  /// A picture's mesh from "poly" (or MyPictures), by level identifier (no "_level");
  /// `packUID` is unused.
  std::optional<PuzzleMesh> GetPuzzleMeshFromBundle(std::string_view puzzleUID, std::string_view packUID = {});

  /// Whether the handler holds the bundle open.
  bool HasAssetBundleDownloaded(std::string_view bundleName) const;
  /// Hands a bundle the content service has open to the handler (see AddBundle).
  void AddNewBundle(std::string_view bundleName);

 private:
  ::pigmenta::StreamingAssetsHandler& Handler();
};
PG_REFLECT(AssetsManager, PG_FIELD(StreamingAssetsHandler))

}  // namespace pigmenta
