#pragma once
// Texture: an RGBA8 2D texture on the GPU. Images arrive with rows top to bottom (PNG
// order) and are stored so that uv (0, 0) is the image's bottom-left corner, as sprite
// rectangles and mesh uvs expect. A Texture owns its GL object and must be destroyed while
// the GL context is current.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pigmenta {

struct PixelImage;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;
};

class Texture {
 public:
  /// Decodes PNG (or any format stb_image reads) bytes; nullptr with an error line naming
  /// `name` when they do not decode.
  static std::shared_ptr<Texture> FromPng(std::span<const uint8_t> bytes, std::string name,
                                          const TextureOptions& options = {});
  /// From RGBA8 pixels, rows top to bottom. nullptr with an error line when the size and
  /// the pixel count disagree.
  static std::shared_ptr<Texture> FromImage(const PixelImage& image, std::string name,
                                            const TextureOptions& options = {});
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgbaTopDown,
                                             std::string name, const TextureOptions& options = {});
  /// An empty texture of the given size (render targets draw into it).
  static std::shared_ptr<Texture> CreateEmpty(int width, int height, std::string name,
                                              const TextureOptions& options = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t Handle() const { return handle_; }
  /// Unique per texture for this run; draw order ties break on it, so it keeps runs stable.
  uint32_t Id() const { return id_; }

  /// Replaces every pixel; `rgbaBottomUp` holds Width x Height pixels, rows bottom to top
  /// (a glyph atlas that grew). Must be called while the GL context is current.
  void Update(std::span<const uint8_t> rgbaBottomUp);
  /// Replaces a rectangle of pixels (origin bottom-left, rows bottom to top); refused with an
  /// error line when it does not lie inside the texture.
  void UpdateRegion(int x, int y, int width, int height, std::span<const uint8_t> rgbaBottomUp);
  void SetFilter(TextureFilter filter);
  void SetWrap(TextureWrap wrap);

 private:
  Texture(std::string name, int width, int height);
  void Allocate(const uint8_t* rgbaBottomUp, const TextureOptions& options);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  uint32_t handle_ = 0;
  uint32_t id_ = 0;
  bool mipmaps_ = false;
};

}  // namespace pigmenta
