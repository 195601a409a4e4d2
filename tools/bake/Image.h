#pragma once
// PixelImage: the baker's raster, premultiplied RGBA floats in 0..1, top row first.
// Pictures come in as SVG (rasterised by librsvg at a chosen size), PNG or JPEG (read by stb).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pigmenta::bake {

struct PixelImage {
  int width = 0;
  int height = 0;
  /// Premultiplied r, g, b, a per pixel, row-major, top row first.
  std::vector<float> rgba;

  PixelImage() = default;
  /// A transparent image of the given size (both at least 0).
  PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0.0f) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  float* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const float* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Reads a picture and scales it so that its longer side is `longSide` pixels (aspect kept).
/// SVG is rendered at that size; PNG is resampled with a box filter (or kept when smaller).
/// Logs an error line and gives nothing when the file is missing, unreadable or empty.
std::optional<PixelImage> LoadPicture(const std::string& path, int longSide);

/// Renders SVG text at the size that makes its longer side `longSide` pixels.
std::optional<PixelImage> RasterizeSvg(const std::string& svgText, int longSide, const std::string& label);

/// Decodes PNG bytes (any channel count) into a premultiplied image at its own size.
std::optional<PixelImage> DecodePng(const std::string& bytes, const std::string& label);

/// The pixel size of PNG or JPEG bytes, read from the header without decoding the pixels.
struct RasterSize {
  int width = 0;
  int height = 0;
};
std::optional<RasterSize> PeekRasterSize(const std::string& bytes);

/// Decodes PNG or JPEG bytes and, when the longer side exceeds `longSide`, box-filters them
/// down to it on the way (the full-size picture is never held as floats: an 8000-pixel photo
/// would take a gigabyte). Nothing, with an error line, when the bytes do not decode.
std::optional<PixelImage> DecodeRasterScaled(const std::string& bytes, int longSide, const std::string& label);

/// An SVG document's own size in pixels: its width and height, else its view box. Nothing
/// when the text does not parse or declares neither.
std::optional<RasterSize> SvgSize(const std::string& svgText);

/// Box-filter resample to the given size (both at least 1).
PixelImage Resample(const PixelImage& source, int width, int height);

/// Writes the image as an 8-bit RGBA PNG (un-premultiplied). False with an error line on failure.
bool SavePng(const PixelImage& image, const std::string& path);

/// Encodes the image as 8-bit RGBA PNG bytes.
std::string EncodePng(const PixelImage& image);

}  // namespace pigmenta::bake
