/*
 * Turns decoded images, raw pixels or just a size into GL textures, and rewrites their pixels
 * later. The image paths meet in FromPixels, which checks the byte count, flips the rows and hands
 * them to Allocate; CreateEmpty goes to Allocate without pixels. Uploads and parameter changes
 * bind the texture to the active unit and leave it bound, so a caller cannot count on its earlier
 * 2D binding surviving them.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GpuUploads.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

// Counts up from 1, so the first texture gets id 1.
uint32_t NextTextureId() {
  static uint32_t next = 0;
  return ++next;
}

// GL takes the first row in memory as the bottom one, so the rows are reversed. For a 2x3 image
// the stride is 8 bytes, and output row 0 is copied from offset 16, the last source row.
std::vector<uint8_t> FlipRows(std::span<const uint8_t> pixels, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels.data() + static_cast<size_t>(height - 1 - y) * stride;
    std::copy(src, src + stride, flipped.data() + static_cast<size_t>(y) * stride);
  }
  return flipped;
}

// Mipmapped modes are valid only when the mip levels exist; sampling with one on a texture without
// them makes it incomplete.
GLint MinFilter(TextureFilter filter, bool mipmaps) {
  if (filter == TextureFilter::Point) return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), id_(NextTextureId()) {}

Texture::~Texture() {
  // Deleting needs a current context, so without one the GL call is skipped.
  if (handle_ && HasCurrentGlContext()) glDeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const uint8_t> bytes, std::string name,
                                          const TextureOptions& options) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asking for 4 channels makes stb expand every image to RGBA, whatever the file holds;
  // `channels` receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) {
    LogError("the image {0} does not decode: {1}", name, stbi_failure_reason());
    return nullptr;
  }
  auto texture = FromPixels(width, height, {pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4},
                            std::move(name), options);
  // The pixels can go now: FromPixels has copied them into its flipped buffer, or refused them.
  stbi_image_free(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image, std::string name, const TextureOptions& options) {
  return FromPixels(image.width, image.height, image.pixels, std::move(name), options);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgbaTopDown,
                                             std::string name, const TextureOptions& options) {
  if (width <= 0 || height <= 0 ||
      rgbaTopDown.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    LogError("the texture {0} has {1} bytes for {2}x{3} pixels", name, rgbaTopDown.size(), width, height);
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not reach it.
  auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), width, height));
  const std::vector<uint8_t> bottomUp = FlipRows(rgbaTopDown, width, height);
  texture->Allocate(bottomUp.data(), options);
  return texture;
}

std::shared_ptr<Texture> Texture::CreateEmpty(int width, int height, std::string name, const TextureOptions& options) {
  if (width <= 0 || height <= 0) {
    LogError("the texture {0} cannot be {1}x{2} pixels", name, width, height);
    return nullptr;
  }
  auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), width, height));
  // Without data GL reserves the storage but leaves its contents undefined until something is
  // drawn or uploaded.
  texture->Allocate(nullptr, options);
  return texture;
}

void Texture::Allocate(const uint8_t* rgbaBottomUp, const TextureOptions& options) {
  glGenTextures(1, &handle_);
  glBindTexture(GL_TEXTURE_2D, handle_);
  // Rows are tightly packed, with no padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp);
  if (rgbaBottomUp) CountGpuUpload(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // An empty texture has nothing to build mip levels from, so the option is ignored there. This is
  // set before SetFilter, which reads it to pick the minification mode.
  mipmaps_ = options.mipmaps && rgbaBottomUp != nullptr;
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  // Must run even for default options: GL's own default minification filter expects mip levels.
  SetFilter(options.filter);
  SetWrap(options.wrap);
}

void Texture::Update(std::span<const uint8_t> rgbaBottomUp) {
  if (rgbaBottomUp.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    LogError("texture {0}: an update of the wrong size was refused", name_);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, handle_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Overwrites the existing storage, so the handle and size stay the same.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp.data());
  CountGpuUpload(rgbaBottomUp.size());
  // The smaller levels are derived from level 0 and would still show the old image.
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::UpdateRegion(int x, int y, int width, int height, std::span<const uint8_t> rgbaBottomUp) {
  // A rectangle may touch the far edge: in a texture 64 wide, x = 60 with width 4 is accepted and
  // width 5 is refused.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_ ||
      rgbaBottomUp.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    LogError("texture {0}: an update outside the texture was refused", name_);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, handle_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp.data());
  CountGpuUpload(rgbaBottomUp.size());
}

void Texture::SetFilter(TextureFilter filter) {
  glBindTexture(GL_TEXTURE_2D, handle_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(filter, mipmaps_));
  // Magnification never uses mip levels, so only the filter decides here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
}

void Texture::SetWrap(TextureWrap wrap) {
  const GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glBindTexture(GL_TEXTURE_2D, handle_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace pigmenta
