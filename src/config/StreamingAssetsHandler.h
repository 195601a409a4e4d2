#pragma once
// StreamingAssetsHandler: opens the shipped content bundles ("general", "poly") through the
// engine's ContentBundles service and keeps each one it opened for the rest of the run;
// AssetsManager's lookups come here. "general" is opened ahead of time over frames at
// start-up; any other bundle opens in the frame that first asks for it.
//
// Lookups by exact name give the asset or nothing, with the content lookup's error lines:
// "bundleName or assetName is null", "Unable to load bundle with name: B",
// "Unable to get asset = A from bundle = B, because the bundle is NULL",
// "Asset with name = A in bundle = B is NULL!".
//
// Picture templates (the "poly" bundle's) are large, a few megabytes each once parsed, and a
// level needs its own only while it is built: the handler keeps the kPicturesKept most
// recently asked for (the level on screen and the one before it, for a quick retry or a
// return from the gallery) and gives the others back to the library, which frees them. A
// template handed out stays valid until the next picture is asked for. PreloadTemplate parses
// the next picture on a worker thread while the solved one still plays, so its first play
// only builds it; a lookup of a picture still being parsed waits for that parse.
//
// Main thread only. Needs the world's ContentBundles service (and TemplateLibrary for
// templates); without them every lookup gives nothing, with an error line.

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/BundleAssets.h"
#include "engine/core/Event.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ContentBundles;
class Template;

class StreamingAssetsHandler final : public Component {
  PG_COMPONENT(StreamingAssetsHandler)
 public:
  static constexpr std::string_view kGeneralBundle = "general";
  static constexpr std::string_view kPolyBundle = "poly";
  /// Picture templates held at once (see the top of this file).
  static constexpr size_t kPicturesKept = 2;

  /// The bundles this handler holds open, by name.
  std::set<std::string, std::less<>> LoadedBundles;

  /// Opens "general" ahead of time (over at least one frame).
  Routine LoadStreamingAssets();
  /// Opens `bundleName` after waiting a frame, unless it is already held. Logs "Unable to
  /// async load (from a file on disk) bundle with name: B" when no load can be started.
  Routine LoadBundleFromFileOnDiskAsync(std::string bundleName);

  /// A template of the bundle, parsed once and kept by the TemplateLibrary service (which
  /// owns it: the pointer stays valid while that service lives); nullptr when missing.
  const Template* GetTemplateFromBundle(std::string_view bundleName, std::string_view assetName);
  /// An imported picture's template "<UID>_level" from the MyPictures service, held like the
  /// shipped pictures (kPicturesKept); nullptr with an error line when it cannot be read.
  const Template* GetMyPictureTemplate(std::string_view assetName);
  /// An imported picture's gallery mesh; nothing when it cannot be read.
  std::optional<PuzzleMesh> GetMyPictureMesh(std::string_view uid);
  /// Starts parsing a template of the bundle away from the main thread (its bytes are read
  /// now); GetTemplateFromBundle then takes the parsed template instead of parsing again.
  /// Does nothing for a template already held or being parsed; a missing one logs as the
  /// lookup would.
  void PreloadTemplate(std::string_view bundleName, std::string_view assetName);
  /// True while a preload of the template has not been taken by a lookup.
  bool IsPreloading(std::string_view assetName) const { return preloads_.contains(assetName); }
  /// A sprite's PNG bytes with its entry of the bundle's sprites/sprites.json (a sprite the
  /// manifest does not list gets default metrics and a warning); nothing when missing.
  std::optional<SpriteAsset> GetSpriteFromBundle(std::string_view bundleName, std::string_view assetName);
  /// A mesh of the bundle, decoded; nothing when missing or undecodable.
  std::optional<PuzzleMesh> GetMeshFromBundle(std::string_view bundleName, std::string_view assetName);

  /// Holds a bundle the ContentBundles service has open. A name already held logs "Asset
  /// with the name B has already been loaded" and changes nothing.
  void AddBundle(std::string_view bundleName);
  bool HasLoadedBundle(std::string_view bundleName) const { return LoadedBundles.contains(bundleName); }

  /// Waits for the preloads still running, then closes every held bundle; what was already
  /// read from them stays valid.
  void OnDestroy() override;

 private:
  ContentBundles* Bundles() const;
  // The held bundle, opened now when it is not held yet; false with an error line when it
  // cannot be opened.
  bool GetBundle(std::string_view bundleName);
  // Steps every lookup shares: both names given, the bundle open.
  bool CheckRequest(std::string_view bundleName, std::string_view assetName);
  const SpriteInfo* FindSpriteInfo(std::string_view bundleName, std::string_view spriteName);
  // Marks a picture as just used and frees the least recent beyond kPicturesKept.
  void KeepRecentPictures(std::string_view assetName);
  // Frees a picture template let go of on a worker thread, if nothing else holds it.
  void Release(std::shared_ptr<const Template> picture);

  // Each bundle's sprite manifest, by sprite name, read on first use.
  std::map<std::string, std::map<std::string, SpriteInfo, std::less<>>, std::less<>> spriteInfos_;
  // Imported pictures change while the game runs: a held template of one that was removed (or
  // replaced under the same name) must not be handed out again.
  void ForgetMyPictures();

  // Picture templates this handler added to the library, most recent first.
  std::deque<std::string> recentPictures_;
  Connection myPicturesChanged_;
  // Templates being parsed on a worker thread, by asset name.
  std::map<std::string, std::future<std::shared_ptr<const Template>>, std::less<>> preloads_;
  // Picture templates being freed on a worker thread.
  std::vector<std::future<void>> releases_;
};
PG_REGISTER_COMPONENT(StreamingAssetsHandler)

}  // namespace pigmenta
