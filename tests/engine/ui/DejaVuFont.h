#pragma once
// The system's DejaVu Sans (a Debian font package the tests depend on): Latin and Cyrillic.
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/ui/Font.h"

namespace pigmenta {

inline std::unique_ptr<Font> LoadDejaVu() {
  std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return Font::FromBytes("DejaVuSans", bytes.str());
}

}  // namespace pigmenta
