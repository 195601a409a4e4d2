#pragma once
// LevelDefinition: the small JSON file in content/levels/ that says how one picture becomes a
// level. Members (all but UID, Picture and Triangles optional):
//
//   "UID": "Apple"                      level identifier; the template is "<UID>_level"
//   "Picture": "../art/pictures/x.svg"  SVG or PNG, relative to the definition's folder
//   "Triangles": 150                    pieces wanted (2..20000)
//   "Shells": [{"S": "Shell_Bomb", "I": 5}]
//   "Sticker": "NONE" | "Hard"
//   "GradientTopColor", "GradientBottomColor", "Background": colour strings ("" = none)
//   "PolygonMeshScale": 1.2
//   "Raster": 1024                      longer side of the raster the picture is analysed at
//   "Seed": 7                           seed of the dart order (default: a hash of the UID)
//   "Entries": [{"Type": "BounceBar", "Position": [x, y], "Size": [w, h], "Rotation": 0,
//                "ShellType": "NONE", "ResType": "GEMS", "AdditionalInt": 0, "ConnectionIndex": -1}]
//
// Entry positions and sizes are in the picture's world units (see PictureGeometry.h).
// Bad members are logged and dropped (a shell or entry of an unknown kind) or defaulted;
// a definition without a usable UID, picture or triangle count is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pigmenta::bake {

struct ShellCount {
  /// A `ShellType` member name ("Bomb"), taken from "Shell_Bomb".
  std::string shellType;
  int count = 1;
};

struct EntryDefinition {
  /// An `EntryType` member name that can be placed: "Bonus", "Glue", "Portal", "BounceBar", "C4".
  std::string type;
  float position[2] = {0, 0};
  float size[2] = {1, 1};
  /// Degrees about z, counter-clockwise.
  float rotation = 0;
  std::string shellType = "NONE";
  std::string resType = "GEMS";
  int additionalInt = 0;
  int connectionIndex = -1;
};

struct LevelDefinition {
  std::string uid;
  /// Path of the picture, resolved against the definition's folder.
  std::string picture;
  int triangles = 0;
  std::vector<ShellCount> shells;
  std::string sticker = "NONE";
  std::string gradientTopColor;
  std::string gradientBottomColor;
  std::string background;
  float polygonMeshScale = 1.2f;
  int raster = 1024;
  uint64_t seed = 0;
  std::vector<EntryDefinition> entries;
};

/// Parses a definition; `baseDir` resolves the picture path. Logs every problem with `label`.
std::optional<LevelDefinition> ParseLevelDefinition(const std::string& text, const std::string& baseDir,
                                                    const std::string& label);

/// Reads and parses a definition file.
std::optional<LevelDefinition> LoadLevelDefinition(const std::string& path);

/// FNV-1a of the text: the default seed, stable across platforms.
uint64_t StableHash(const std::string& text);

}  // namespace pigmenta::bake
