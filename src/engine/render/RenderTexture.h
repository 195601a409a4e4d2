#pragma once
// RenderTexture: an offscreen target a camera draws into, with a depth buffer and optional
// multisampling. A multisampled target draws into multisampled renderbuffers and is
// resolved into its colour texture before anything reads it (ReadPixels, sampling), so a
// read-back never sees unresolved samples. Owns GL objects: destroy while the context is
// current.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/window/Window.h"

namespace pigmenta {

class Texture;

class RenderTexture {
 public:
  /// `depthBits` 0, 16 or 24; `samples` 1 (none) or more, clamped to what the GL offers.
  /// nullptr with an error line when the size is not positive or the target is incomplete.
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24, int samples = 1);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The samples actually in use (1 when not multisampled).
  int Samples() const { return samples_; }

  /// Binds the target for drawing and sets the viewport to all of it.
  void BindForDrawing() const;
  /// Copies the multisampled buffer into the colour texture (nothing to do otherwise).
  void Resolve() const;
  /// Resolves, then reads every pixel: RGBA8, rows top to bottom.
  PixelImage ReadPixels() const;
  /// The resolved colour (call Resolve first after drawing when multisampled).
  const std::shared_ptr<Texture>& ColorTexture() const { return color_; }

 private:
  RenderTexture(int width, int height);

  int width_;
  int height_;
  int samples_ = 1;
  std::shared_ptr<Texture> color_;
  uint32_t resolveFramebuffer_ = 0;  // colour texture (+ depth when not multisampled)
  uint32_t msaaFramebuffer_ = 0;     // multisampled colour + depth, when samples > 1
  uint32_t msaaColor_ = 0;
  uint32_t depth_ = 0;
};

/// Encodes an image as PNG bytes; `keepAlpha` false writes RGB only. Empty (with an error
/// line) when the image is empty or inconsistent.
std::vector<uint8_t> EncodePng(const PixelImage& image, bool keepAlpha = true);

}  // namespace pigmenta
