/*
 * Turns a level's picture into low-poly pieces and measures how well they match it. Bake loads the
 * picture and passes it to BakeImage, which cuts it into triangles, moves them to world space,
 * builds the template and gallery mesh from that one geometry, and renders the pieces back to an
 * image. That render gives both the preview and the PSNR in the report. QualityProblems later
 * holds the report against fixed floors; a poor result is still returned, and it's up to the
 * caller to ask.
 */
#include "Baker.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>

#include <fmt/format.h>

#include "PictureGeometry.h"
#include "PictureMeshes.h"
#include "PictureTemplate.h"
#include "engine/core/Log.h"

namespace pigmenta::bake {

nlohmann::json BakeReport::ToJson() const {
  // The nested braces become an object because each pair starts with a string; Raster holds two
  // numbers and so becomes an array, [width, height].
  return {{"UID", uid},
          {"Triangles", triangles},
          {"TargetTriangles", targetTriangles},
          {"Vertices", vertices},
          {"Raster", {rasterWidth, rasterHeight}},
          {"CoveredArea", coveredArea},
          {"OpaqueArea", opaqueArea},
          {"Coverage", Coverage()},
          {"MinArea", minArea},
          {"GrownColliders", grownColliders},
          {"PSNR", psnr},
          {"Seconds", seconds}};
}

std::string BakeReport::Summary() const {
  return fmt::format("{0}: {1} triangles (target {2}), coverage {3:.2f} %, PSNR {4:.2f} dB, {5:.2f} s", uid,
                     triangles, targetTriangles, 100.0 * Coverage(), psnr, seconds);
}

std::vector<std::string> BakeReport::QualityProblems() const {
  std::vector<std::string> problems;
  // The floor depends on the number of triangles asked for, not the number made, so missing the
  // target can't move a bake to the other floor.
  const double psnrFloor = targetTriangles < QualityFloors::kManyTriangles ? QualityFloors::kPsnrFew : QualityFloors::kPsnrMany;
  // Written as a negated >= so that a NaN, which fails every comparison, counts as a problem. The
  // coverage check below does the same.
  if (!(psnr >= psnrFloor)) problems.push_back(fmt::format("PSNR {0:.2f} dB is under the floor of {1:.0f} dB", psnr, psnrFloor));
  const double coverage = Coverage();
  if (!(coverage >= QualityFloors::kMinCoverage && coverage <= QualityFloors::kMaxCoverage)) {
    problems.push_back(fmt::format("the pieces cover {0:.2f} % of the picture, outside {1:.0f} to {2:.0f} %", 100.0 * coverage,
                                   100.0 * QualityFloors::kMinCoverage, 100.0 * QualityFloors::kMaxCoverage));
  }
  // A share of the target, but at least 2, so that small targets aren't held to an almost exact
  // count.
  const int tolerance = std::max(2, static_cast<int>(std::lround(targetTriangles * QualityFloors::kTriangleTolerance)));
  if (std::abs(triangles - targetTriangles) > tolerance) {
    problems.push_back(fmt::format("{0} triangles, more than {1} away from the {2} asked for", triangles, tolerance, targetTriangles));
  }
  return problems;
}

// Lays the image on white, taking its colours as already multiplied by alpha: white then adds 1 -
// a to each channel. Half-covered red (0.5, 0, 0, 0.5) becomes (1, 0.5, 0.5, 1).
PixelImage OverWhite(const PixelImage& image) {
  PixelImage out = image;
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    const float a = out.rgba[i + 3];
    for (int c = 0; c < 3; ++c) out.rgba[i + c] += 1.0f - a;
    out.rgba[i + 3] = 1.0f;
  }
  return out;
}

// Compares both images as seen over white, with a channel peak of 1.0. An error of 0.1 in every
// channel gives a mean square of 0.01, so 20 dB. Images of different size score 0; identical ones,
// or ones with nothing to compare, score 99 instead of dividing by zero.
double ComputePsnr(const PixelImage& source, const PixelImage& approx) {
  if (source.width != approx.width || source.height != approx.height) return 0.0;
  double sum = 0.0;
  size_t samples = 0;
  for (size_t i = 0; i < source.rgba.size(); i += 4) {
    const float sa = source.rgba[i + 3], la = approx.rgba[i + 3];
    // Pixels empty in both images are left out, since a large transparent border would otherwise
    // raise the score. A pixel covered in just one still counts, so gaps and overhang cost
    // quality.
    if (sa <= 0.0f && la <= 0.0f) continue;
    for (int c = 0; c < 3; ++c) {
      const double d = (source.rgba[i + c] + 1.0 - sa) - (approx.rgba[i + c] + 1.0 - la);
      sum += d * d;
    }
    samples += 3;
  }
  if (samples == 0 || sum <= 0.0) return 99.0;
  return 10.0 * std::log10(static_cast<double>(samples) / sum);
}

std::optional<BakeResult> Bake(const LevelDefinition& level, const ProgressFn& progress, DataForm form) {
  const auto start = std::chrono::steady_clock::now();
  std::optional<PixelImage> source = LoadPicture(level.picture, level.raster);
  if (!source) return std::nullopt;
  std::optional<BakeResult> result = BakeImage(level, *source, progress, form);
  // The report's time covers reading the picture too.
  if (result) result->report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

std::optional<BakeResult> BakeImage(const LevelDefinition& level, const PixelImage& source, const ProgressFn& progress,
                                    DataForm form) {
  const auto start = std::chrono::steady_clock::now();
  LowPolyOptions options;
  options.targetTriangles = level.triangles;
  options.seed = level.seed;
  const LowPolyPicture picture = BuildLowPoly(source, options, progress);
  // Stopping here keeps an empty picture from reaching the geometry and mesh steps; the caller
  // gets nullopt, as for a picture that can't be loaded.
  if (picture.triangles.empty()) {
    LogError("Picture {0} of level {1} has no opaque area to cut into pieces", level.picture, level.uid);
    return std::nullopt;
  }
  const PictureGeometry geometry = ToWorld(picture);

  BakeResult result;
  result.pictureTemplate = BuildPictureTemplate(geometry, level, form);
  result.galleryMesh = BuildGalleryMesh(geometry).ToJson(form);
  // Kept with its alpha for ComputePsnr, which needs it to skip empty pixels and adds the white
  // itself. The preview is a flattened copy.
  const PixelImage lowPoly = RenderLowPoly(picture);
  result.preview = OverWhite(lowPoly);

  BakeReport& r = result.report;
  r.uid = level.uid;
  r.triangles = static_cast<int>(geometry.triangles.size());
  r.targetTriangles = level.triangles;
  r.vertices = picture.vertices;
  r.rasterWidth = picture.width;
  r.rasterHeight = picture.height;
  r.coveredArea = geometry.coveredArea;
  r.opaqueArea = geometry.opaqueArea;
  r.minArea = geometry.minArea;
  // Counts the pieces whose collider scale, for their area and the picture's minimum area, is
  // above 1. This is for the report and changes no geometry.
  for (const WorldTriangle& t : geometry.triangles)
    if (ColliderScale(t.Area(), geometry.minArea) > 1.0f) ++r.grownColliders;
  r.psnr = ComputePsnr(source, lowPoly);
  // Covers the work from an image already in memory; Bake overwrites it with a time that includes
  // loading.
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace pigmenta::bake
