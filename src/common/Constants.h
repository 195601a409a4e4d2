/*
 * Holds compile-time names and layer numbers, grouped by what they identify, with no state and no
 * code that runs. Being inline constexpr, each constant is one object shared by all the sources
 * that include it. The views point at string literals, so they may be kept for the whole run.
 * Changing a value here breaks each place that spells the same string by hand, and the compiler
 * will not notice.
 */
#pragma once
// The fixed names the game's code asks for: scenes, pool tags, tags, physics layers and file
// name prefixes. Pool descriptions and scene objects must use the same strings.

#include <array>
#include <string_view>

namespace pigmenta::Constants {

namespace Scenes {
inline constexpr std::string_view LoadingScene = "Loading";
inline constexpr std::string_view GameScene = "InGame";
}  // namespace Scenes

namespace ShellUIDs {
inline constexpr std::string_view Bomb = "Shell_Bomb";
inline constexpr std::string_view PenetrationBall = "Shell_PenetrationBall";
inline constexpr std::string_view Shuriken = "Shell_Shuriken";
inline constexpr std::string_view SteelBall = "Shell_SteelBall";
// This text is also the beginning of the one for Rockets, so these names must be compared whole; a
// prefix test for "Shell_Rocket" would match both.
inline constexpr std::string_view Rocket = "Shell_Rocket";
inline constexpr std::string_view Rockets = "Shell_Rockets";
inline constexpr std::string_view Fan = "Shell_Fan";
// A new name above has to be added here as well, and the length raised with it: too many entries
// for the length fail to compile, but too few leave empty views at the end.
inline constexpr std::array<std::string_view, 7> All = {Bomb, PenetrationBall, Shuriken, SteelBall, Rocket, Rockets, Fan};
}  // namespace ShellUIDs

namespace LevelEntryUIDs {
inline constexpr std::string_view C4 = "LE_C4";
inline constexpr std::string_view Portal = "LE_Portal";
inline constexpr std::string_view BounceBar = "LE_BounceBar";
inline constexpr std::string_view Glue = "LE_Glue";
}  // namespace LevelEntryUIDs

namespace OtherObjects {
inline constexpr std::string_view Connection = "GO_Connection";
inline constexpr std::string_view Damage = "GO_Damage";
}  // namespace OtherObjects

namespace VFXUIDs {
inline constexpr std::string_view LightRaysGlow = "VFX_LightRaysGlow";
inline constexpr std::string_view ColdExplosion = "VFX_ColdExplosion";
inline constexpr std::string_view HotExplosion = "VFX_HotExplosion";
inline constexpr std::string_view Contact = "VFX_Contact";
inline constexpr std::string_view SpawnC4 = "VFX_PB_C4";
// The names follow no single pattern, some with an underscore after VFX and some without, so use
// the constants and do not build a name from a prefix.
inline constexpr std::string_view DebrisCannon = "VFXDebrisCannon";
inline constexpr std::string_view DebrisExplosion = "VFXDebrisExplosion";
inline constexpr std::string_view UI_Exclamation = "VFX_UI_Exclamation";
inline constexpr std::string_view VFXSplatSprite = "VFXSplatSprite";
inline constexpr std::string_view VFXSPlatSpriteCannon = "VFXSplatSpriteCannon";
inline constexpr std::string_view Splat3DPlaneCannon = "VFXSplatPlaneCannon";
inline constexpr std::string_view Splat3DPlaneExplosion = "SplatCollisionPlanes";
inline constexpr std::string_view HintVFX = "VFXHintBlink";
}  // namespace VFXUIDs

namespace Tags {
inline constexpr std::string_view ObjectInPool = "ObjectInPool";
inline constexpr std::string_view MainCanvas = "MainCanvas";
}  // namespace Tags

namespace Layers {
inline constexpr int LevelBounds = 8;
inline constexpr int PolyPiece = 9;
inline constexpr int Damage = 10;
inline constexpr int BounceAll = 11;
}  // namespace Layers

// This prefix and the next end in an underscore for the rest of the name to follow, while
// ALL_SETTINGS_FILE_NAME has no such open end.
inline constexpr std::string_view PACK_FILE_PREFIX = "LevelPack_";
inline constexpr std::string_view LOCALE_FILE_PREFIX = "Locale_";
inline constexpr std::string_view ALL_SETTINGS_FILE_NAME = "ResourcesSettingsInfo";
inline constexpr std::string_view SHOP_ENTRY_FOR_ADS_SKU = "ads";

}  // namespace pigmenta::Constants
