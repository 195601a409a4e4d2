#pragma once
// What the content lookup hands out besides templates: a sprite (its PNG bytes and its entry
// of the bundle's sprites/sprites.json) and a picture mesh (the baked mesh document).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

/// 9-slice insets in pixels from each edge of a sliced sprite.
struct ManifestBorder {
  int32_t Left = 0;
  int32_t Right = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
};
PG_REFLECT(ManifestBorder, PG_FIELD(Left), PG_FIELD(Right), PG_FIELD(Top), PG_FIELD(Bottom))

/// One sprite's entry of the manifest.
struct SpriteInfo {
  std::string Name;
  int32_t Width = 0;   // pixels
  int32_t Height = 0;  // pixels
  float PixelsPerUnit = 100.0f;
  Vec2 Pivot{0.5f, 0.5f};              // fraction of the size from the bottom-left corner
  std::optional<ManifestBorder> Border;  // sliced sprites only
};
PG_REFLECT(SpriteInfo, PG_FIELD(Name), PG_FIELD(Width), PG_FIELD(Height), PG_FIELD(PixelsPerUnit), PG_FIELD(Pivot),
           PG_FIELD(Border))

/// The manifest: every sprite of a bundle.
struct SpriteManifest {
  std::vector<SpriteInfo> Sprites;
};
PG_REFLECT(SpriteManifest, PG_FIELD(Sprites))

/// A sprite as the renderer needs it.
struct SpriteAsset {
  SpriteInfo Info;
  std::string Png;  // the PNG file's bytes
};

/// A baked picture mesh (see tools/bake/MeshData.h for the document's channels).
struct PuzzleMesh {
  std::string Name;
  Json Document;  // {"Positions": [...], "Colors": [...], "Uv0": [...], ..., "Indices": [...]}
};

}  // namespace pigmenta
