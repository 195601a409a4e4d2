/*
 * Keeps an on/off choice in the preferences and passes changes to the Appearance objects, while
 * Apply writes the shader value for one material.
 */
#include "fx/PatternAssist.h"

#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "fx/Appearance.h"

namespace pigmenta::PatternAssist {

bool IsOn(const World& world) {
  const Preferences* preferences = world.Services().Get<Preferences>();
  return preferences && preferences->GetInt(kPreferenceKey, 0) == 1;
}

void SetOn(World& world, bool on) {
  // Without a store the pictures still change, but IsOn goes on answering false.
  if (Preferences* preferences = world.Services().Get<Preferences>()) preferences->SetInt(kPreferenceKey, on ? 1 : 0);
  for (Appearance* appearance : world.FindObjectsOfType<Appearance>(true)) appearance->ShowPatternAssist(on);
}

void Apply(Material& material, bool on) { material.SetFloat("_Hatch", on ? 1.0f : 0.0f); }

}  // namespace pigmenta::PatternAssist
