/*
 * Loads sprites and fonts by name on first request and keeps the outcome, a failure included, so
 * asking for the same name again does no loading. A sprite is decoded, copied into an atlas
 * texture by Place, and then given the pivot, scale and border from its manifest entry. The
 * manifest is read once, ahead of the first sprite. Fonts do not use these atlases.
 */
#include "engine/ui/UIAssets.h"

#include <stb/stb_image.h>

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
  // Set before anything can fail, so a missing or malformed manifest is not read again for the
  // next sprite; manifest_ is then an empty object and GetSprite uses its defaults.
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

std::shared_ptr<Texture> UIAssets::Place(const std::string& name, int width, int height, const uint8_t* rgbaTopDown,
                                         int& x, int& y) {
  // The sprite goes in with its padding so the gap around it is transparent whatever the
  // texture held before.
  const int paddedWidth = width + 2 * kPadding;
  const int paddedHeight = height + 2 * kPadding;
  std::vector<uint8_t> padded(static_cast<size_t>(paddedWidth) * static_cast<size_t>(paddedHeight) * 4, 0);
  for (int row = 0; row < height; ++row) {
    // Rows are flipped: the last source row is copied first, so the texture's row 0 is the bottom
    // of the picture. A 100x50 sprite becomes a 104x54 block whose first picture pixel goes to
    // byte (2 * 104 + 2) * 4 = 840.
    const uint8_t* source = rgbaTopDown + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4;
    uint8_t* target = padded.data() + (static_cast<size_t>(row + kPadding) * static_cast<size_t>(paddedWidth) + kPadding) * 4;
    std::copy(source, source + static_cast<size_t>(width) * 4, target);
  }
  // Anything over 1024 padded pixels either way gets its own texture. What remains fits an empty
  // atlas, which the shelf code below relies on when it starts a new one without checking again.
  if (paddedWidth > kAtlasSize / 2 || paddedHeight > kAtlasSize / 2) {
    x = kPadding;
    y = kPadding;
    auto own = Texture::CreateEmpty(paddedWidth, paddedHeight, name);
    if (own) own->UpdateRegion(0, 0, paddedWidth, paddedHeight, padded);
    return own;
  }
  if (atlases_.empty()) atlases_.push_back({Texture::CreateEmpty(kAtlasSize, kAtlasSize, "UI atlas")});
  AtlasShelf* shelf = &atlases_.back();
  // Sprites fill a row from left to right, and the next row starts past the tallest one in it.
  // With padded widths of 1000 the first two start at x 2 and 1002; the third would end at 3002,
  // so it wraps to x 0.
  if (shelf->x + paddedWidth > kAtlasSize) {
    shelf->x = 0;
    shelf->y += shelf->rowHeight;
    shelf->rowHeight = 0;
  }
  if (shelf->y + paddedHeight > kAtlasSize) {
    atlases_.push_back({Texture::CreateEmpty(kAtlasSize, kAtlasSize, "UI atlas")});
    // push_back may move the vector's elements, so the old pointer must not be used. Only the last
    // atlas is filled; room left in earlier ones stays empty.
    shelf = &atlases_.back();
    shelf->x = 0;
    shelf->y = 0;
  }
  if (!shelf->texture) return nullptr;
  shelf->texture->UpdateRegion(shelf->x, shelf->y, paddedWidth, paddedHeight, padded);
  x = shelf->x + kPadding;
  y = shelf->y + kPadding;
  shelf->x += paddedWidth;
  shelf->rowHeight = std::max(shelf->rowHeight, paddedHeight);
  return shelf->texture;
}

std::shared_ptr<Sprite> UIAssets::GetSprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (!manifestLoaded_) LoadManifest();
  std::shared_ptr<Sprite> sprite;
  if (bundles_) {
    if (auto bytes = bundles_->ReadAsset("general", AssetKind::Sprite, name)) {
      const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
      int width = 0, height = 0, channels = 0;
      stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(bytes->size()), &width, &height, &channels, 4);
      if (!pixels) {
        LogError("the sprite {0} does not decode: {1}", name, stbi_failure_reason());
        sprites_.emplace(std::string(name), nullptr);
        return nullptr;
      }
      int x = 0, y = 0;
      auto texture = Place(std::string(name), width, height, pixels, x, y);
      stbi_image_free(pixels);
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
      if (sprite) sprite->rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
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
  // A failed load is stored as null and not tried again. Below, the test against the fallback's
  // own name ends the recursion.
  if (!fonts_.contains(name)) fonts_.emplace(std::string(name), LoadFont(name));
  if (Font* font = fonts_.find(name)->second.get()) return font;
  if (name != kFallbackFont) return GetFont(kFallbackFont);
  return nullptr;
}

}  // namespace pigmenta
