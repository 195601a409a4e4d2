/*
 * Serves templates, sprites and meshes out of content bundles that are opened on first request and
 * stay held until OnDestroy. A bundle lookup first passes CheckRequest, which opens the bundle
 * through GetBundle if needed, and then reads the asset. Templates end up in the TemplateLibrary,
 * where recentPictures_ decides which pictures may stay; sprites and meshes are returned by value
 * and not kept. Parsing ahead and freeing run on worker threads tracked by preloads_ and
 * releases_, and those workers use only the data they captured.
 */
#include "config/StreamingAssetsHandler.h"

#include <chrono>

#include "config/MyPictures.h"

#include "engine/content/AssetName.h"
#include "engine/content/ContentBundles.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/BundleTemplate.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"

namespace pigmenta {

ContentBundles* StreamingAssetsHandler::Bundles() const { return GetWorld().Services().Get<ContentBundles>(); }

Routine StreamingAssetsHandler::LoadStreamingAssets() { co_await LoadBundleFromFileOnDiskAsync(std::string(kGeneralBundle)); }

// The name is taken by value because the coroutine suspends below and a view of the caller's
// string could be gone when it resumes.
Routine StreamingAssetsHandler::LoadBundleFromFileOnDiskAsync(std::string bundleName) {
  if (HasLoadedBundle(bundleName)) co_return;
  ContentBundles* bundles = Bundles();
  if (!bundles || !IsSafeAssetName(bundleName)) {
    LogError("Unable to async load (from a file on disk) bundle with name: {0}", bundleName);
    co_return;
  }
  // Opening an archive reads only its directory; the frame keeps start-up's order (the
  // caller resumes after it) without holding the frame for the read.
  co_await NextFrame();
  if (HasLoadedBundle(bundleName)) co_return;  // a lookup opened it meanwhile
  // The service is fetched again because the pointer from before the suspension may no longer be
  // valid.
  bundles = Bundles();
  if (!bundles) co_return;
  // Whoever opens the archive first gives the "added" line (the template loader often gets
  // there before this routine): once per bundle and run.
  if (!bundles->IsLoaded(bundleName) && !bundles->Load(bundleName)) co_return;
  LoadedBundles.insert(bundleName);
}

// A name enters LoadedBundles only after its load succeeded, so a failed open is tried again at
// the next request.
bool StreamingAssetsHandler::GetBundle(std::string_view bundleName) {
  if (HasLoadedBundle(bundleName)) return true;
  ContentBundles* bundles = Bundles();
  if (!bundles) {
    LogError("Unable to load bundle with name: {0}", bundleName);
    return false;
  }
  if (!bundles->Load(bundleName)) return false;
  LoadedBundles.insert(std::string(bundleName));
  return true;
}

// Empty names are refused before GetBundle, so they never reach the bundle service. A failed open
// is reported here once more with the asset's name, which GetBundle does not know.
bool StreamingAssetsHandler::CheckRequest(std::string_view bundleName, std::string_view assetName) {
  if (bundleName.empty() || assetName.empty()) {
    LogError("bundleName or assetName is null");
    return false;
  }
  if (!GetBundle(bundleName)) {
    LogError("Unable to get asset = {0} from bundle = {1}, because the bundle is NULL", assetName, bundleName);
    return false;
  }
  return true;
}

// Looks in three places, cheapest first: the library, a finished or running preload, then the
// bundle itself. A preload has to be considered before reading, or the same picture would be
// parsed twice.
const Template* StreamingAssetsHandler::GetTemplateFromBundle(std::string_view bundleName, std::string_view assetName) {
  if (!CheckRequest(bundleName, assetName)) return nullptr;
  TemplateLibrary* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!library) {
    LogError("Asset with name = {0} in bundle = {1} is NULL! (no template library)", assetName, bundleName);
    return nullptr;
  }
  const bool picture = bundleName == kPolyBundle;
  // Runs before the lookup and the parse, so the oldest picture leaves the library before a new
  // one is added. Templates of other bundles are not counted and stay in the library.
  if (picture) KeepRecentPictures(assetName);
  // Only a held template comes from the library: its loader would guess the bundle by name.
  if (library->Contains(assetName)) return library->Find(assetName);
  std::shared_ptr<const Template> parsed;
  if (auto preload = preloads_.find(assetName); preload != preloads_.end()) {
    parsed = preload->second.get();  // parsed on the worker, which logged why when it failed
    // A future gives its result only once, so the entry goes whether the parse succeeded or not;
    // after a failure the next request reads the bundle again.
    preloads_.erase(preload);
  } else {
    parsed = ReadBundleTemplate(*Bundles(), bundleName, assetName);  // logs why
  }
  if (!parsed) {
    LogError("Asset with name = {0} in bundle = {1} is NULL!", assetName, bundleName);
    // KeepRecentPictures put this name at the front; taking it off keeps a picture that was never
    // added from using up one of the places.
    if (picture) recentPictures_.pop_front();
    return nullptr;
  }
  library->Add(std::move(parsed));
  return library->Find(assetName);
}

const Template* StreamingAssetsHandler::GetMyPictureTemplate(std::string_view assetName) {
  TemplateLibrary* library = GetWorld().Services().Get<TemplateLibrary>();
  MyPictures* mine = GetWorld().Services().Get<MyPictures>();
  if (!library || !mine) {
    LogError("Asset with name = {0} is NULL! (no imported pictures here)", assetName);
    return nullptr;
  }
  // Connected at the first request and only once, before any imported template is held, so no held
  // one can miss a change.
  if (!myPicturesChanged_.IsConnected()) myPicturesChanged_ = mine->OnChanged.Connect([this] { ForgetMyPictures(); });
  // Imported and shipped pictures share one recent list, so asking for one kind can push out the
  // other.
  KeepRecentPictures(assetName);
  if (library->Contains(assetName)) return library->Find(assetName);
  std::shared_ptr<const Template> parsed = mine->ReadTemplate(assetName);  // logs why
  if (!parsed) {
    recentPictures_.pop_front();
    return nullptr;
  }
  library->Add(std::move(parsed));
  return library->Find(assetName);
}

std::optional<PuzzleMesh> StreamingAssetsHandler::GetMyPictureMesh(std::string_view uid) {
  MyPictures* mine = GetWorld().Services().Get<MyPictures>();
  std::optional<Json> document = mine ? mine->ReadGalleryMesh(uid) : std::nullopt;
  if (!document) return std::nullopt;
  return PuzzleMesh{std::string(uid), std::move(*document)};
}

// Any change drops every imported picture, not just the changed one; the next request reads it
// afresh. Shipped pictures keep their place and order in the list.
void StreamingAssetsHandler::ForgetMyPictures() {
  TemplateLibrary* library = GetWorld().Services().Get<TemplateLibrary>();
  std::erase_if(recentPictures_, [library](const std::string& name) {
    if (!MyPictures::IsImportedUid(name)) return false;
    if (library) library->Remove(name);
    return true;
  });
}

void StreamingAssetsHandler::PreloadTemplate(std::string_view bundleName, std::string_view assetName) {
  if (preloads_.contains(assetName) || !CheckRequest(bundleName, assetName)) return;
  const TemplateLibrary* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!library || library->Contains(assetName)) return;
  // The bytes are read here on the main thread, so the worker only parses its own copy and never
  // touches the bundle service.
  std::optional<std::string> bytes = Bundles()->ReadAsset(bundleName, AssetKind::Template, assetName);  // logs when missing
  if (!bytes) return;
  preloads_.emplace(std::string(assetName),
                    std::async(std::launch::async, [name = std::string(assetName), bytes = std::move(*bytes)] {
                      return ParseBundleTemplate(name, bytes);
                    }));
}

void StreamingAssetsHandler::Release(std::shared_ptr<const Template> picture) {
  // The future of a std::async task waits for that task when destroyed, so only finished ones are
  // dropped; dropping a running one would stall the frame.
  std::erase_if(releases_, [](const std::future<void>& release) {
    return release.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // Freeing a big picture's parsed fields is a tenth of its load; a bundle's template names
  // no live object (only a capture does), so nothing of the scene is touched off the main thread.
  releases_.push_back(std::async(std::launch::async, [held = std::move(picture)]() mutable { held.reset(); }));
}

// With [B, A] held, asking for C gives [C, B, A], then A is taken from the library and [C, B]
// remains; asking for A instead only reorders to [A, B]. The name just asked for is at the front
// and so is never the one let go.
void StreamingAssetsHandler::KeepRecentPictures(std::string_view assetName) {
  std::erase(recentPictures_, assetName);
  recentPictures_.emplace_front(assetName);
  TemplateLibrary* library = GetWorld().Services().Get<TemplateLibrary>();
  while (recentPictures_.size() > kPicturesKept) {
    if (std::shared_ptr<const Template> old = library ? library->Take(recentPictures_.back()) : nullptr) {
      Release(std::move(old));
    }
    // The name goes even when the library no longer had the template, which also guarantees that
    // the loop ends.
    recentPictures_.pop_back();
  }
}

// The returned pointer stays valid until OnDestroy, since map nodes do not move when other bundles
// are added.
const SpriteInfo* StreamingAssetsHandler::FindSpriteInfo(std::string_view bundleName, std::string_view spriteName) {
  auto held = spriteInfos_.find(bundleName);
  if (held == spriteInfos_.end()) {
    std::map<std::string, SpriteInfo, std::less<>> byName;
    if (const std::optional<Json> document = Bundles()->ReadManifest(bundleName, AssetKind::Sprite)) {
      SpriteManifest manifest;
      FromJson(*document, manifest, "sprites.json");
      // For a name listed twice the first entry wins.
      for (SpriteInfo& info : manifest.Sprites) byName.try_emplace(info.Name, std::move(info));
    }
    // Stored even when the manifest could not be read, so an empty table stands for it and the
    // read is not repeated for each sprite.
    held = spriteInfos_.emplace(std::string(bundleName), std::move(byName)).first;
  }
  const auto found = held->second.find(spriteName);
  return found == held->second.end() ? nullptr : &found->second;
}

std::optional<SpriteAsset> StreamingAssetsHandler::GetSpriteFromBundle(std::string_view bundleName,
                                                                       std::string_view assetName) {
  if (!CheckRequest(bundleName, assetName)) return std::nullopt;
  std::optional<std::string> png = Bundles()->ReadAsset(bundleName, AssetKind::Sprite, assetName);  // logs when missing
  if (!png) return std::nullopt;
  SpriteAsset sprite;
  sprite.Png = std::move(*png);
  if (const SpriteInfo* info = FindSpriteInfo(bundleName, assetName)) {
    sprite.Info = *info;
  } else {
    LogWarning("Sprite {0} of bundle {1} is not in its sprites.json; default metrics are used", assetName, bundleName);
    sprite.Info.Name = std::string(assetName);
  }
  return sprite;
}

std::optional<PuzzleMesh> StreamingAssetsHandler::GetMeshFromBundle(std::string_view bundleName,
                                                                    std::string_view assetName) {
  if (!CheckRequest(bundleName, assetName)) return std::nullopt;
  const std::optional<std::string> bytes = Bundles()->ReadAsset(bundleName, AssetKind::Mesh, assetName);
  if (!bytes) return std::nullopt;
  std::string failure;
  Json document = ReadCbor(*bytes, JsonLimits::Content(), failure).value_or(Json::value_t::discarded);
  // A failed decode was turned into a discarded value above, so this one check covers both
  // undecodable bytes and a document that is not an object.
  if (document.is_discarded() || !document.is_object()) {
    LogError("Asset with name = {0} in bundle = {1} is NULL! (the mesh does not decode)", assetName, bundleName);
    return std::nullopt;
  }
  return PuzzleMesh{std::string(assetName), std::move(document)};
}

// Holding a bundle also takes over closing it: OnDestroy unloads every name in LoadedBundles,
// whoever opened it.
void StreamingAssetsHandler::AddBundle(std::string_view bundleName) {
  if (HasLoadedBundle(bundleName)) {
    LogError("Asset with the name {0} has already been loaded", bundleName);
    return;
  }
  const ContentBundles* bundles = Bundles();
  if (!bundles || !bundles->IsLoaded(bundleName)) {
    LogError("Bundle {0} is not open; it cannot be held", bundleName);
    return;
  }
  LoadedBundles.insert(std::string(bundleName));
}

void StreamingAssetsHandler::OnDestroy() {
  // Disconnected first, so a later change of the imported pictures cannot call into a destroyed
  // handler.
  myPicturesChanged_.Disconnect();
  preloads_.clear();  // each waits for its parse to end
  releases_.clear();
  if (ContentBundles* bundles = Bundles()) {
    for (const std::string& name : LoadedBundles) bundles->Unload(name);
  }
  LoadedBundles.clear();
  spriteInfos_.clear();
}

}  // namespace pigmenta
