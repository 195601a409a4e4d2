/*
 * Saves an RGBA image as a PNG through stb, logging and returning false on failure.
 */
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/window/Window.h"

namespace pigmenta {

bool WritePng(const std::string& path, const PixelImage& image) {
  // stb trusts the sizes it is given, so the buffer must match: 2x3 pixels need exactly 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    LogError("cannot write {0}: the image is empty", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    LogError("cannot write {0}", path);
    return false;
  }
  return true;
}

}  // namespace pigmenta
