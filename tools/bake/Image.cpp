/*
 * Turns picture bytes into premultiplied float images and writes such images back out as PNG.
 * LoadPicture reads a file and picks a decoder by its extension: SVG text goes through librsvg and
 * cairo at the wanted size, while PNG bytes go through stb and are then shrunk by Resample.
 * DecodeRasterScaled decodes and shrinks in one pass, and PeekRasterSize and SvgSize report
 * dimensions without building an image. Saving runs the other way, with EncodePng dividing the
 * colour by alpha and SavePng handing the bytes to the file writer. The functions share no state,
 * and each frees the library objects it creates before it returns.
 */
#include "Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "BakeFiles.h"
#include "engine/core/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pigmenta::bake {
namespace {

// Compares from the last character backwards without regard to case, so "photo.PNG" ends with
// ".png". The length test must come first, because std::equal walks the whole suffix and would run
// off the front of a shorter text.
bool EndsWith(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                    [](char a, char b) {
                      // std::tolower is undefined for negative values other than EOF, and a plain
                      // char above 127 can be negative, hence the casts.
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

// The document's aspect ratio (width / height): the view box when there is one, else the size.
std::optional<double> SvgAspect(RsvgHandle* handle) {
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  // A view box of 200 by 100 gives 2.0. A zero or negative side falls through to the pixel size,
  // which also keeps the division away from zero.
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return viewBox.width / viewBox.height;
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return w / h;
  return std::nullopt;
}

}  // namespace

// Needs longSide of at least 1 and a document with a usable aspect. The handle and the surface are
// owned here and released by hand, so an added early return must release whatever exists at that
// point.
std::optional<PixelImage> RasterizeSvg(const std::string& svgText, int longSide, const std::string& label) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                                 svgText.size(), &error);
  if (!handle) {
    LogError("SVG {0} does not parse: {1}", label, error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return std::nullopt;
  }
  const std::optional<double> aspect = SvgAspect(handle);
  if (!aspect || longSide < 1) {
    LogError("SVG {0} has no usable size or view box", label);
    g_object_unref(handle);
    return std::nullopt;
  }
  // The longer side takes longSide exactly and the other follows the aspect: with longSide 1024,
  // an aspect of 2.0 gives 1024 by 512 and 0.5 gives 512 by 1024. The floor of 1 keeps a very thin
  // drawing from rounding to an empty surface.
  const int w = *aspect >= 1.0 ? longSide : std::max(1, static_cast<int>(std::lround(longSide * *aspect)));
  const int h = *aspect >= 1.0 ? std::max(1, static_cast<int>(std::lround(longSide / *aspect))) : longSide;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  // The handle is finished with whether or not rendering worked. The GError is a separate
  // allocation, so its message can still be read below.
  g_object_unref(handle);
  if (!ok) {
    LogError("SVG {0} does not render: {1}", label, error ? error->message : "unknown error");
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(surface);

  // Cairo's ARGB32 is premultiplied, one native-endian 32-bit word per pixel.
  PixelImage image(w, h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes and may exceed w * 4 because of row padding, so the row start is
    // found on the byte pointer before the cast to 32-bit words.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = row[x];
      float* p = image.Pixel(x, y);
      p[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
      p[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
      p[2] = static_cast<float>(argb & 0xFF) / 255.0f;
      p[3] = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

std::optional<PixelImage> DecodePng(const std::string& bytes, const std::string& label) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand every picture to RGBA, so the loop can step four bytes per pixel.
  // `channels` only receives the count stored in the file.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels || w <= 0 || h <= 0) {
    LogError("PNG {0} does not decode: {1}", label, stbi_failure_reason() ? stbi_failure_reason() : "");
    if (pixels) stbi_image_free(pixels);
    return std::nullopt;
  }
  PixelImage image(w, h);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    const float a = pixels[i * 4 + 3] / 255.0f;
    // PNG stores straight colour, so it is multiplied by alpha here: red 255 at alpha 128 becomes
    // about 0.502.
    for (int c = 0; c < 3; ++c) image.rgba[i * 4 + c] = pixels[i * 4 + c] / 255.0f * a;
    image.rgba[i * 4 + 3] = a;
  }
  stbi_image_free(pixels);
  return image;
}

// Gives nothing without logging, unlike the decoders, so a caller that wants an error line must
// write it.
std::optional<RasterSize> PeekRasterSize(const std::string& bytes) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                             &channels)) {
    return std::nullopt;
  }
  return RasterSize{w, h};
}

// The full-size picture exists only as stb's buffer of 4 bytes per pixel. Floats, at 16 bytes per
// pixel, are allocated for the reduced image alone.
std::optional<PixelImage> DecodeRasterScaled(const std::string& bytes, int longSide, const std::string& label) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels || w <= 0 || h <= 0 || longSide < 1) {
    LogError("Picture {0} does not decode: {1}", label, stbi_failure_reason() ? stbi_failure_reason() : "");
    if (pixels) stbi_image_free(pixels);
    return std::nullopt;
  }
  // Capped at 1 so that a small picture is never enlarged. A 4000 by 3000 photo with longSide 1000
  // gets k = 0.25 and becomes 1000 by 750.
  const double k = std::min(1.0, static_cast<double>(longSide) / std::max(w, h));
  PixelImage image(std::max(1, static_cast<int>(std::lround(w * k))), std::max(1, static_cast<int>(std::lround(h * k))));
  // Each output pixel averages the premultiplied source pixels of its box.
  for (int y = 0; y < image.height; ++y) {
    // Integer division makes each box start where the previous one ended, so no source row is
    // skipped or counted twice. Ten rows reduced to four give 0-2, 2-5, 5-7 and 7-10, the end
    // being exclusive.
    const int y0 = y * h / image.height, y1 = std::max(y0 + 1, (y + 1) * h / image.height);
    for (int x = 0; x < image.width; ++x) {
      const int x0 = x * w / image.width, x1 = std::max(x0 + 1, (x + 1) * w / image.width);
      double sum[4] = {0, 0, 0, 0};
      for (int yy = y0; yy < y1; ++yy) {
        const stbi_uc* row = pixels + (static_cast<size_t>(yy) * w + x0) * 4;
        for (int xx = x0; xx < x1; ++xx, row += 4) {
          // Colour is weighted by alpha before summing, so the hidden colour of transparent pixels
          // does not bleed into the average.
          const double a = row[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += row[c] / 255.0 * a;
          sum[3] += a;
        }
      }
      const double n = static_cast<double>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 4; ++c) image.Pixel(x, y)[c] = static_cast<float>(sum[c] / n);
    }
  }
  stbi_image_free(pixels);
  return image;
}

// Prefers the pixel size and uses the view box second, the reverse of SvgAspect, because here the
// absolute size matters and not just the proportions.
std::optional<RasterSize> SvgSize(const std::string& svgText) {
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), nullptr);
  if (!handle) return std::nullopt;
  double w = 0, h = 0;
  // librsvg reports no pixel size when the width or height is a percentage, which also leads to
  // the view box.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    w = hasViewBox ? viewBox.width : 0;
    h = hasViewBox ? viewBox.height : 0;
  }
  g_object_unref(handle);
  // Written as a negated test so that NaN is refused too. The upper limit keeps the rounded values
  // well inside int.
  if (!(w > 0 && h > 0) || w > 1e6 || h > 1e6) return std::nullopt;
  return RasterSize{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

// Boxes are widened to whole source pixels, so neighbours may overlap: three pixels reduced to two
// use 0-2 and 1-3. When enlarging, a box can shrink to one pixel, which is then repeated. An empty
// source gives a transparent image of the requested size.
PixelImage Resample(const PixelImage& source, int width, int height) {
  PixelImage out(std::max(1, width), std::max(1, height));
  if (source.Empty()) return out;
  const double sx = static_cast<double>(source.width) / out.width;
  const double sy = static_cast<double>(source.height) / out.height;
  for (int y = 0; y < out.height; ++y) {
    const int y0 = static_cast<int>(std::floor(y * sy));
    // Every box holds at least one row, so the divisor n below cannot be zero.
    const int y1 = std::max(y0 + 1, std::min(source.height, static_cast<int>(std::ceil((y + 1) * sy))));
    for (int x = 0; x < out.width; ++x) {
      const int x0 = static_cast<int>(std::floor(x * sx));
      const int x1 = std::max(x0 + 1, std::min(source.width, static_cast<int>(std::ceil((x + 1) * sx))));
      double sum[4] = {0, 0, 0, 0};
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
          for (int c = 0; c < 4; ++c) sum[c] += source.Pixel(std::min(xx, source.width - 1), std::min(yy, source.height - 1))[c];
      const double n = static_cast<double>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 4; ++c) out.Pixel(x, y)[c] = static_cast<float>(sum[c] / n);
    }
  }
  return out;
}

// The extension alone decides the decoder, and a name ending in neither .svg nor .png is refused
// whatever its contents.
std::optional<PixelImage> LoadPicture(const std::string& path, int longSide) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes || bytes->empty()) {
    LogError("Picture {0} is missing or empty", path);
    return std::nullopt;
  }
  if (EndsWith(path, ".svg")) return RasterizeSvg(*bytes, longSide, path);
  if (!EndsWith(path, ".png")) {
    LogError("Picture {0} is neither .svg nor .png", path);
    return std::nullopt;
  }
  std::optional<PixelImage> image = DecodePng(*bytes, path);
  if (!image) return std::nullopt;
  const int side = std::max(image->width, image->height);
  // A PNG already within longSide keeps its own size, while an SVG is always rendered at longSide.
  // A 2048 by 1024 PNG with longSide 512 gets k = 0.25 and becomes 512 by 256.
  if (side <= longSide) return image;
  const double k = static_cast<double>(longSide) / side;
  return Resample(*image, std::max(1, static_cast<int>(std::lround(image->width * k))),
                  std::max(1, static_cast<int>(std::lround(image->height * k))));
}

std::string EncodePng(const PixelImage& image) {
  std::vector<unsigned char> bytes(static_cast<size_t>(image.width) * image.height * 4);
  for (size_t i = 0; i < bytes.size() / 4; ++i) {
    const float a = image.rgba[i * 4 + 3];
    for (int c = 0; c < 3; ++c) {
      // Undoes the premultiplication. Alpha 0 has no colour to recover and would divide by zero,
      // so it is written as black.
      const float v = a > 0.0f ? image.rgba[i * 4 + c] / a : 0.0f;
      // Clamped before the conversion, since colour divided by alpha can land slightly above 1
      // through rounding and would wrap in a byte.
      bytes[i * 4 + c] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
  }
  std::string out;
  // A lambda without captures converts to the plain function pointer stb expects, so the output
  // string travels through `context`. Appending keeps the result right however many pieces stb
  // delivers.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  stbi_write_png_to_func(append, &out, image.width, image.height, 4, bytes.data(), image.width * 4);
  return out;
}

// EncodePng has no error result of its own, so an empty string is taken as the sign of failure.
bool SavePng(const PixelImage& image, const std::string& path) {
  const std::string bytes = EncodePng(image);
  if (bytes.empty()) {
    LogError("Unable to encode PNG {0}", path);
    return false;
  }
  return WriteFileAtomically(path, bytes);
}

}  // namespace pigmenta::bake
