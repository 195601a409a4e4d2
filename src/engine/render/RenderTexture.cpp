/*
 * Builds offscreen targets, reads them back and encodes images as PNG. A single-sampled target
 * draws straight into the framebuffer that holds its colour texture. A multisampled one draws into
 * a second framebuffer, and Resolve copies the result into the texture. After drawing, Resolve
 * must run before the texture is sampled; ReadPixels calls it itself and returns rows in the order
 * EncodePng takes them.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"

namespace pigmenta {
namespace {

// 24 bits or more brings a stencil buffer along; anything less gives 16 bits without one.
// DepthAttachment must split at the same value, since a packed depth-stencil buffer is attached to
// both points at once.
GLenum DepthFormat(int depthBits) { return depthBits >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16; }
GLenum DepthAttachment(int depthBits) { return depthBits >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT; }

// Tests the framebuffer bound at the moment, so the caller binds the one it means first.
bool Complete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("the render texture's {0} framebuffer is incomplete (status 0x{1:X})", what, status);
    return false;
  }
  return true;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, int samples) {
  if (width <= 0 || height <= 0) {
    LogError("a render texture cannot be {0}x{1} pixels", width, height);
    return nullptr;
  }
  // The constructor is private, which rules out make_shared. On a later failure, dropping this
  // pointer runs the destructor, which frees whatever GL objects were already made.
  auto target = std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
  target->color_ = Texture::CreateEmpty(width, height, "RenderTexture");
  if (!target->color_) return nullptr;
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // With a limit of 4, a request for 8 gives 4 and a request for 0 gives 1.
  target->samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &target->resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->resolveFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_->Handle(), 0);
  const bool multisampled = target->samples_ > 1;
  if (depthBits > 0) {
    glGenRenderbuffers(1, &target->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
    // Attachments of one framebuffer must agree in sample count. Depth therefore joins the resolve
    // framebuffer only when single-sampled, and the multisampled one otherwise.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled ? target->samples_ : 0, DepthFormat(depthBits), width,
                                     height);
    if (!multisampled) glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(depthBits), GL_RENDERBUFFER, target->depth_);
  }
  bool ok = Complete("resolve");
  if (ok && multisampled) {
    glGenFramebuffers(1, &target->msaaFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->msaaFramebuffer_);
    glGenRenderbuffers(1, &target->msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, target->samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->msaaColor_);
    if (target->depth_) glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(depthBits), GL_RENDERBUFFER, target->depth_);
    ok = Complete("multisampled");
  }
  // Puts the caller's framebuffer back, on failure too.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return ok ? target : nullptr;
}

RenderTexture::~RenderTexture() {
  // GL calls need a current context, so without one the deletes are skipped. An id of 0 means that
  // object was never made.
  if (!HasCurrentGlContext()) return;
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
  if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void RenderTexture::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_ ? msaaFramebuffer_ : resolveFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTexture::Resolve() const {
  if (!msaaFramebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // Only colour is copied; depth stays in the multisampled buffer. Source and destination
  // rectangles are equal because a multisampled blit cannot scale.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the resolve framebuffer bound for reading and drawing, so further drawing needs
  // BindForDrawing again.
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
}

PixelImage RenderTexture::ReadPixels() const {
  Resolve();
  PixelImage image;
  image.width = width_;
  image.height = height_;
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(stride * static_cast<size_t>(height_));
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  // Rows are packed without padding, which matches the stride of width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL rows run bottom to top; images run top to bottom.
  image.pixels.resize(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    // With height 3, image rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    const uint8_t* src = bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * stride;
    std::copy(src, src + stride, image.pixels.data() + static_cast<size_t>(y) * stride);
  }
  return image;
}

std::vector<uint8_t> EncodePng(const PixelImage& image, bool keepAlpha) {
  std::vector<uint8_t> png;
  // Widening before multiplying keeps a large width times height from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    LogError("cannot encode a PNG: the image is empty");
    return png;
  }
  // Declared outside the branch because data may point into it until the encoder has finished.
  std::vector<uint8_t> rgb;
  const uint8_t* data = image.pixels.data();
  int channels = 4;
  if (!keepAlpha) {
    // Three of every four bytes remain: a 2 x 2 image shrinks from 16 bytes to 12.
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (size_t i = 0; i < image.pixels.size(); i += 4) rgb.insert(rgb.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
    data = rgb.data();
    channels = 3;
  }
  auto append = [](void* context, void* bytes, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(bytes);
    out->insert(out->end(), begin, begin + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, channels, data, image.width * channels)) {
    LogError("cannot encode a {0}x{1} PNG", image.width, image.height);
    // Bytes may already have been appended, and callers take an empty result as failure.
    png.clear();
  }
  return png;
}

}  // namespace pigmenta
