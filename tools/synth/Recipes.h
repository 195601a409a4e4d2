#pragma once
// Recipes: how each of the game's sound types is made. A recipe renders one variant of its
// type; the game picks a variant at random each time the sound plays.

#include <string_view>
#include <vector>

#include "synth/Loudness.h"
#include "synth/Signal.h"

namespace pigmenta::synth {

/// One sound type of the game (named exactly as its SoundType value) and how to make it.
struct Recipe {
  std::string_view Type;
  /// Distinct variants the recipe renders, numbered 1 .. Variants.
  int Variants;
  /// Rendered as a seamless loop (its end runs into its start) instead of a one-shot.
  bool Loop;
  /// What the sound is for: the loudness it is mastered to.
  SoundKind Kind;
  /// Renders variant `variant` (1-based) before finishing.
  Signal (*Render)(int variant);
};

/// Every recipe, in SoundType order (UI_CLICK first; NONE has none).
const std::vector<Recipe>& AllRecipes();

/// The recipe of `type`, or nullptr when the type has none.
const Recipe* FindRecipe(std::string_view type);

/// Renders and finishes variant `variant` (1-based) of `type`, mastered to its kind's
/// loudness. Returns an empty signal for an unknown type or a variant out of range.
Signal RenderSound(std::string_view type, int variant);

}  // namespace pigmenta::synth
