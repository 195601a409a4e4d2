#include "engine/ui/UIAssets.h"

#include <fstream>
#include <span>
#include <sstream>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace pigmenta {
namespace {
// Where Debian's fonts-dejavu-core puts the fallback, for runs without bundles.
constexpr const char* kSystemFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

void UIAssets::LoadManifest() {
  manifestLoaded_ = true;
  manifest_ = nlohmann::json::object();
  if (!bundles_) return;
  auto text = bundles_->ReadAsset("general", AssetKind::Manifest, "sprites");
  if (!text) return;
  const auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.contains("Sprites") || !parsed["Sprites"].is_array()) {
    LogError("the sprite manifest of the general bundle cannot be read");
    return;
  }
  for (const auto& entry : parsed["Sprites"]) {
    if (entry.is_object() && entry.contains("Name") && entry["Name"].is_string()) {
      manifest_[entry["Name"].get<std::string>()] = entry;
    }
  }
}

std::shared_ptr<Sprite> UIAssets::GetSprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (!manifestLoaded_) LoadManifest();
  std::shared_ptr<Sprite> sprite;
  if (bundles_) {
    if (auto bytes = bundles_->ReadAsset("general", AssetKind::Sprite, name)) {
      const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
      auto texture = Texture::FromPng(std::span<const uint8_t>(data, bytes->size()), std::string(name));
      const auto entry = manifest_.find(std::string(name));
      SpriteBorder border;
      Vec2 pivot(0.5f);
      float pixelsPerUnit = 100.0f;
      if (entry != manifest_.end()) {
        pixelsPerUnit = entry->value("PixelsPerUnit", 100.0f);
        if (auto p = entry->find("Pivot"); p != entry->end() && p->is_array() && p->size() == 2) {
          pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
        if (auto b = entry->find("Border"); b != entry->end() && b->is_object()) {
          border = {b->value("Left", 0.0f), b->value("Bottom", 0.0f), b->value("Right", 0.0f), b->value("Top", 0.0f)};
        }
      }
      sprite = Sprite::Create(std::move(texture), std::string(name), pixelsPerUnit, pivot, border);
    }
  }
  sprites_.emplace(std::string(name), sprite);  // a miss is remembered too: one line per name
  return sprite;
}

std::unique_ptr<Font> UIAssets::LoadFont(std::string_view name) {
  if (bundles_) {
    if (auto bytes = bundles_->ReadAsset("general", AssetKind::Font, name)) return Font::FromBytes(std::string(name), *bytes);
  }
  if (name == kFallbackFont) {
    std::ifstream file(kSystemFallbackFont, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (file) return Font::FromBytes(std::string(name), bytes.str());
  }
  return nullptr;
}

Font* UIAssets::GetFont(std::string_view name) {
  if (auto it = fonts_.find(name); it != fonts_.end() && it->second) return it->second.get();
  if (!fonts_.contains(name)) fonts_.emplace(std::string(name), LoadFont(name));
  if (Font* font = fonts_.find(name)->second.get()) return font;
  if (name != kFallbackFont) return GetFont(kFallbackFont);
  return nullptr;
}

}  // namespace pigmenta
