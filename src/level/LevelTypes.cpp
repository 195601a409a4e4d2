/*
 * Turns a shell type into its name and its pool tag; the tag is built from the name, so renaming a
 * case here also changes the tag.
 */
#include "level/LevelTypes.h"

namespace pigmenta {

const char* ToString(ShellType type) {
  switch (type) {
    case ShellType::Bomb: return "Bomb";
    case ShellType::Fan: return "Fan";
    case ShellType::PenetrationBall: return "PenetrationBall";
    case ShellType::Rocket: return "Rocket";
    case ShellType::Rockets: return "Rockets";
    case ShellType::Shuriken: return "Shuriken";
    case ShellType::SteelBall: return "SteelBall";
    case ShellType::Portal: return "Portal";
    // NONE shares the return below with values outside the enumeration.
    case ShellType::NONE: break;
  }
  return "NONE";
}

std::string ToShellString(ShellType type) { return std::string("Shell_") + ToString(type); }

}  // namespace pigmenta
