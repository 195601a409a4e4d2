#pragma once
// The level definition's value types and enumerations, reflected beside their declarations
// (enums read as their integer or member name). Some fields share their type's name (as the
// level files spell them), so those types are written fully qualified.

#include <cstdint>
#include <string>

#include "config/SharedTypes.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

enum class ShellType : int32_t {
  Bomb = 0, Fan = 1, PenetrationBall = 2, Rocket = 3, Rockets = 4, Shuriken = 5, SteelBall = 6, Portal = 7, NONE = 8
};
enum class EntryType : int32_t { Bonus = 0, Glue = 1, Portal = 2, Connection = 3, BounceBar = 4, C4 = 5, NONE = 6 };
enum class Sticker : int32_t { Hard = 0, NONE = 1 };
PG_ENUM(ShellType, Bomb, Fan, PenetrationBall, Rocket, Rockets, Shuriken, SteelBall, Portal, NONE)
PG_ENUM(EntryType, Bonus, Glue, Portal, Connection, BounceBar, C4, NONE)
PG_ENUM(Sticker, Hard, NONE)

/// The life of a level as the level controller runs it; the display and the automation read it.
enum class LevelState : int32_t { START = 0, GAME = 1, NEXT = 2, RETRY = 3, TUTOR = 4 };
PG_ENUM(LevelState, START, GAME, NEXT, RETRY, TUTOR)

const char* ToString(ShellType type);
/// The pool tag of a shell type: "Shell_" followed by the type's name ("Shell_Rockets").
std::string ToShellString(ShellType type);

/// The parameters of one placed entry; meanings per entry kind in the entries code.
struct LevelEntryInfo {
  EntryType Type = EntryType::Bonus;
  ::pigmenta::ShellType ShellType = ::pigmenta::ShellType::NONE;
  ::pigmenta::ResType ResType = ::pigmenta::ResType::GEMS;
  int32_t AdditionalInt = 0;
  int32_t ConnectionIndex = -1;
};
PG_REFLECT(LevelEntryInfo, PG_FIELD(Type), PG_FIELD(ShellType), PG_FIELD(ResType), PG_FIELD(AdditionalInt),
           PG_FIELD(ConnectionIndex))

struct ShellInt {
  ::pigmenta::ShellType ShellType = ::pigmenta::ShellType::Bomb;
  int32_t ShellsCount = 1;
};
PG_REFLECT(ShellInt, PG_FIELD(ShellType), PG_FIELD(ShellsCount))

}  // namespace pigmenta
