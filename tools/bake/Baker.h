#pragma once
// Baker: one level definition in, its bundle files out. Same input, same bytes: nothing in
// the template or mesh depends on time, machine or iteration order, and all randomness is
// seeded from the definition.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Image.h"
#include "LevelDefinition.h"
#include "LowPoly.h"
#include "MeshData.h"

namespace pigmenta::bake {

/// The baker's quality floors.
struct QualityFloors {
  static constexpr double kPsnrFew = 26.0;  // dB, pictures of fewer than kManyTriangles pieces
  static constexpr double kPsnrMany = 30.0;
  static constexpr int kManyTriangles = 500;
  static constexpr double kMinCoverage = 0.98;
  static constexpr double kMaxCoverage = 1.02;
  /// Of the target; never less than two triangles either way.
  static constexpr double kTriangleTolerance = 0.01;
};

struct BakeReport {
  std::string uid;
  int triangles = 0;
  int targetTriangles = 0;
  int vertices = 0;
  int rasterWidth = 0;
  int rasterHeight = 0;
  /// Square world units.
  double coveredArea = 0;
  double opaqueArea = 0;
  /// Pieces whose collider was grown to `MinArea`.
  int grownColliders = 0;
  double minArea = 0;
  /// Of the flat low-poly rendering against the source, both over white, in dB, over the
  /// pixels either of them covers.
  double psnr = 0;
  double seconds = 0;

  double Coverage() const { return opaqueArea > 0 ? coveredArea / opaqueArea : 0.0; }
  /// What keeps the picture from shipping, one line each; empty when it passes. The floors sit
  /// a little under the worst picture that looks right in play and in the gallery: below them
  /// the pieces stop telling the picture (PSNR), leave holes or spill over its edge (coverage),
  /// or the level plays differently from its definition (triangle count).
  std::vector<std::string> QualityProblems() const;
  nlohmann::json ToJson() const;
  /// One line for the console.
  std::string Summary() const;
};

struct BakeResult {
  nlohmann::json pictureTemplate;
  nlohmann::json galleryMesh;
  BakeReport report;
  /// The low-poly picture in full colour over white, at the raster's size.
  PixelImage preview;
};

/// Bakes a parsed definition. Nothing (with error lines) when the picture cannot be read or
/// has no opaque area.
/// `form` is how the template and the gallery mesh are written (MeshData.h).
std::optional<BakeResult> Bake(const LevelDefinition& level, const ProgressFn& progress = {},
                               DataForm form = DataForm::Packed);

/// Bakes an already read picture (premultiplied, at the size it should be analysed at) with
/// the definition's cut and level fields; `level.picture` only names it in error lines.
std::optional<BakeResult> BakeImage(const LevelDefinition& level, const PixelImage& source,
                                    const ProgressFn& progress = {}, DataForm form = DataForm::Packed);

/// PSNR in dB of `approx` against `source` (same size), both composited over white, over the
/// pixels where either is not transparent; 99 when they are identical.
double ComputePsnr(const PixelImage& source, const PixelImage& approx);

/// Composites a premultiplied image over white (opaque result).
PixelImage OverWhite(const PixelImage& image);

}  // namespace pigmenta::bake
