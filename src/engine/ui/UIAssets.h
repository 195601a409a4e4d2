#pragma once
// UIAssets: the sprites and fonts the interface draws with, found by exact name in the
// "general" bundle (sprites/<name>.png described by the "sprites" manifest; fonts/<name>.ttf)
// and kept for the rest of the run. Sprites are packed into shared atlas textures as they
// are first asked for, so neighbouring images of a panel draw in one call. A missing sprite or font logs one line and gives
// nullptr, so an element draws nothing instead of failing; text falls back to the body font.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"

namespace pigmenta {

class ContentBundles;
class Texture;

class UIAssets {
 public:
  static constexpr std::string_view kDefaultFont = "Comfortaa-Bold";
  static constexpr std::string_view kFallbackFont = "DejaVuSans";

  /// `bundles` may be null (tests): then only fonts from the system folder load.
  explicit UIAssets(ContentBundles* bundles) : bundles_(bundles) {}

  /// The sprite of this name (borders and pivot from the manifest); nullptr when missing.
  /// Needs the GL context (the texture is made on first use).
  std::shared_ptr<Sprite> GetSprite(std::string_view name);
  /// The font of this name; the fallback font when it is missing; nullptr when neither loads.
  Font* GetFont(std::string_view name);

 private:
  struct AtlasShelf {
    std::shared_ptr<Texture> texture;
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
  };
  static constexpr int kAtlasSize = 2048;
  static constexpr int kPadding = 2;  // transparent pixels between sprites so filtering never bleeds

  void LoadManifest();
  std::shared_ptr<Texture> Place(const std::string& name, int width, int height, const uint8_t* rgbaTopDown,
                                 int& x, int& y);
  std::unique_ptr<Font> LoadFont(std::string_view name);

  ContentBundles* bundles_;
  bool manifestLoaded_ = false;
  nlohmann::json manifest_;  // name -> entry
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
  std::vector<AtlasShelf> atlases_;
};

}  // namespace pigmenta
