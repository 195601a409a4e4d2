#pragma once
// PictureTemplate: writes the picture template "<UID>_level" in the shared template format
// (see tools/bake/README.md for the tree). Field and component names are the game's.

#include <string>

#include <nlohmann/json.hpp>

#include "LevelDefinition.h"
#include "MeshData.h"
#include "PictureGeometry.h"

namespace pigmenta::bake {

/// Asset names the template refers to; the renderer provides materials under these names.
struct PictureMaterials {
  std::string appear = "PolyArtAppear";
  std::string wave = "PolyArtWave";
  std::string artBackground = "PolyArtBackground";
  std::string disappear = "PolyArtDisappear";
  std::string piece = "PolyPiece";
  std::string backgroundCard = "PolyBackground";
};

/// Physics layer of the pieces (`PolyPiece`).
inline constexpr int kPieceLayer = 9;

/// The whole template document ({"format", "version", "root"}).
/// Packed: the pieces as one PackedPieces table and the meshes' channels as byte strings (what
/// the game loads); Readable: a node per piece and meshes as lists (to read, or for tools).
nlohmann::json BuildPictureTemplate(const PictureGeometry& geometry, const LevelDefinition& level,
                                    DataForm form = DataForm::Packed, const PictureMaterials& materials = {});

/// Rounds to single precision, the precision the template stores.
inline double F32(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace pigmenta::bake
