#pragma once
// PatternAssist: the colour-blind assist of the settings panel ("Assist: patterns"). While
// it is on, the whole pieces of the picture show a fine diagonal hatch and the broken ones
// their plain colour, so what is left to break never depends on telling colours apart. The
// hatch is a property of the artwork's own materials ("_Hatch", see PictureMaterials.h):
// the picture stays one draw call.
//
// The choice is the player's and lives in the preferences with the other switches: 1 on,
// 0 or absent off.

#include <string_view>

namespace pigmenta {

class Material;
class World;

namespace PatternAssist {

inline constexpr std::string_view kPreferenceKey = "ASSIST_PATTERNS";

/// The stored choice; off without a preferences store.
bool IsOn(const World& world);
/// Stores the choice and shows it at once on every picture in the world.
void SetOn(World& world, bool on);
/// Sets the hatch of one artwork material (a copy the caller owns).
void Apply(Material& material, bool on);

}  // namespace PatternAssist
}  // namespace pigmenta
