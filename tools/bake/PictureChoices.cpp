#include "PictureChoices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "EdgeMap.h"
#include "ShellRule.h"
#include "engine/core/Color.h"

namespace pigmenta::bake {
namespace {

constexpr float kOpaqueAlpha = 0.5f;
// A pixel whose gradient is at least this strong is detail (about a tenth of a full step).
constexpr float kDetailGradient = 0.1f;
// The share of detail pixels at which a picture gets the most pieces (a busy photo).
constexpr float kFullDetailShare = 0.3f;
constexpr int kFlatArtPieces = 300;
constexpr int kSourcePixelsPerPiece = 24;
constexpr int kHueBins = 36;
// Below this weighted saturation a picture counts as grey.
constexpr double kGreySaturation = 0.08;

// The hue bins count in degrees.
std::string HexFromHsvDegrees(float h, float s, float v) {
  return FromHsv(h / 360.0f, s, v).ToHex().substr(0, 7);
}

float HueDistance(float a, float b) {
  const float d = std::abs(a - b);
  return std::min(d, 360.0f - d);
}

}  // namespace

int ChoosePieceCount(const PixelImage& image, int sourceWidth, int sourceHeight) {
  const EdgeMap edges(image, 0.0f);
  int64_t opaque = 0, detail = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.Pixel(x, y)[3] < kOpaqueAlpha) continue;
      ++opaque;
      if (edges.Magnitude(x, y) >= kDetailGradient) ++detail;
    }
  }
  if (opaque == 0) return kFewestImportedPieces;
  const float share = std::clamp(static_cast<float>(detail) / static_cast<float>(opaque) / kFullDetailShare, 0.0f, 1.0f);
  // The square root lifts moderately detailed pictures: most photos land in the upper half.
  const float wanted = kFlatArtPieces + (kMostImportedPieces - kFlatArtPieces) * std::sqrt(share);
  // The opaque share of the raster applies to the source's own pixels.
  const double sourceOpaque = static_cast<double>(sourceWidth) * sourceHeight * static_cast<double>(opaque) /
                              (static_cast<double>(image.width) * image.height);
  const double cap = sourceOpaque / kSourcePixelsPerPiece;
  const double pieces = std::min<double>(wanted, cap);
  return std::clamp(static_cast<int>(std::lround(pieces)), kFewestImportedPieces, kMostImportedPieces);
}

GradientColours ChooseGradient(const PixelImage& image) {
  std::array<double, kHueBins> weight{};
  double saturationSum = 0, count = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const float a = image.rgba[i + 3];
    if (a < kOpaqueAlpha) continue;
    const Hsv c = ToHsv(Color{image.rgba[i] / a, image.rgba[i + 1] / a, image.rgba[i + 2] / a, 1.0f});
    // Dark pixels have no hue worth showing, however saturated they read.
    const double w = c.s * std::min(1.0f, c.v * 2.0f);
    weight[static_cast<size_t>(c.h * 360.0f / (360.0f / kHueBins)) % kHueBins] += w;
    saturationSum += w;
    count += 1;
  }
  if (count == 0 || saturationSum / count < kGreySaturation) return {"#F1F1F5", "#C9CAD6"};
  // Bins smoothed with their neighbours, so a hue on a bin border is not split in two.
  auto smoothed = [&weight](size_t bin) {
    return weight[bin] + 0.5 * (weight[(bin + 1) % kHueBins] + weight[(bin + kHueBins - 1) % kHueBins]);
  };
  auto centre = [](size_t bin) { return (static_cast<float>(bin) + 0.5f) * (360.0f / kHueBins); };
  size_t first = 0;
  for (size_t b = 1; b < kHueBins; ++b)
    if (smoothed(b) > smoothed(first)) first = b;
  size_t second = first;
  for (size_t b = 0; b < kHueBins; ++b) {
    if (HueDistance(centre(b), centre(first)) < 40.0f || weight[b] <= 0) continue;
    if (second == first || smoothed(b) > smoothed(second)) second = b;
  }
  return {HexFromHsvDegrees(centre(second), 0.18f, 1.0f), HexFromHsvDegrees(centre(first), 0.42f, 0.96f)};
}

LevelDefinition ImportedDefinition(const std::string& uid, const PixelImage& image, int sourceWidth, int sourceHeight,
                                   const std::string& label) {
  LevelDefinition level;
  level.uid = uid;
  level.picture = label;
  level.triangles = ChoosePieceCount(image, sourceWidth, sourceHeight);
  level.shells = ShellsForPieces(level.triangles);
  const GradientColours gradient = ChooseGradient(image);
  level.gradientTopColor = gradient.top;
  level.gradientBottomColor = gradient.bottom;
  level.raster = std::max(image.width, image.height);
  level.seed = StableHash(uid);
  return level;
}

}  // namespace pigmenta::bake
