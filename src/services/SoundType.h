#pragma once
// SoundType: every sound the game plays through the sound manager. The values are stable
// (templates and saved data may hold them as integers); the names are the ones the sound
// manifest ("sounds/sounds.json") and templates use. `VFX_HOT_EPLOSION` keeps its
// historical spelling: the shipped content is keyed by it.

#include <cstddef>
#include <cstdint>

#include "engine/reflect/EnumInfo.h"

namespace pigmenta {

enum class SoundType : int32_t {
  UI_CLICK = 0,
  CATAPULT_LAUNCH = 1,
  CATAPULT_DRAG = 2,
  LEVEL_APPEAR = 3,
  LEVEL_DISAPPEAR = 4,
  SHURIKEN_LAUNCH = 5,
  VFX_BOUNCE = 6,
  VFX_COLD_EXPLOSION = 7,
  VFX_HOT_EPLOSION = 8,
  VFX_PIECE_EXPL_FEW = 9,
  VFX_PIECE_EXPL_MANY = 10,
  VFX_RAYS = 11,
  BUY = 12,
  VFX_GLUE = 13,
  VFX_SPAWN_C4 = 14,
  LEVEL_START = 15,
  VFX_DEBRIS_WHOOSH = 16,
  VFX_PORTAL = 17,
  VFX_BONUS = 18,
  RES_ADDED = 19,
  SHOW_UI = 20,
  BOMB_LOOP = 21,
  UI_EXCL_VOICE = 22,
  /// Not a sound: marks that no loop is playing.
  NONE = 23,
};

PG_ENUM(SoundType, UI_CLICK, CATAPULT_LAUNCH, CATAPULT_DRAG, LEVEL_APPEAR, LEVEL_DISAPPEAR, SHURIKEN_LAUNCH,
        VFX_BOUNCE, VFX_COLD_EXPLOSION, VFX_HOT_EPLOSION, VFX_PIECE_EXPL_FEW, VFX_PIECE_EXPL_MANY, VFX_RAYS, BUY,
        VFX_GLUE, VFX_SPAWN_C4, LEVEL_START, VFX_DEBRIS_WHOOSH, VFX_PORTAL, VFX_BONUS, RES_ADDED, SHOW_UI, BOMB_LOOP,
        UI_EXCL_VOICE, NONE)

/// How many types carry clips: every member but `NONE`.
inline constexpr std::size_t kSoundTypeCount = 23;

}  // namespace pigmenta
