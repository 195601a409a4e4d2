/*
 * Turns a sound's type name and variant number into a finished signal. A fixed table pairs each
 * name with a render function, a loop flag and a loudness kind. A lookup by name picks the row,
 * its function makes the raw sound, and that is finished as a loop or a one-shot and then
 * levelled.
 */
#include "synth/Recipes.h"

#include "synth/Finish.h"
#include "synth/RecipeBook.h"

namespace pigmenta::synth {

const std::vector<Recipe>& AllRecipes() {
  using namespace book;
  // Built on the first call and constant afterwards, so the pointers into it that FindRecipe hands
  // out stay valid until static data is destroyed.
  static const std::vector<Recipe> recipes = {
      {"UI_CLICK", 3, false, SoundKind::Interface, UiClick},
      {"CATAPULT_LAUNCH", 3, false, SoundKind::Event, CatapultLaunch},
      {"CATAPULT_DRAG", 2, false, SoundKind::Repeat, CatapultDrag},
      {"LEVEL_APPEAR", 1, false, SoundKind::Event, LevelAppear},
      {"LEVEL_DISAPPEAR", 1, false, SoundKind::Event, LevelDisappear},
      {"SHURIKEN_LAUNCH", 2, false, SoundKind::Event, ShurikenLaunch},
      {"VFX_BOUNCE", 2, false, SoundKind::Event, Bounce},
      {"VFX_COLD_EXPLOSION", 3, false, SoundKind::Impact, ColdExplosion},
      {"VFX_HOT_EPLOSION", 3, false, SoundKind::Impact, HotExplosion},
      {"VFX_PIECE_EXPL_FEW", 4, false, SoundKind::Repeat, PieceExplFew},
      {"VFX_PIECE_EXPL_MANY", 3, false, SoundKind::Event, PieceExplMany},
      {"VFX_RAYS", 1, false, SoundKind::Event, Rays},
      {"BUY", 1, false, SoundKind::Event, Buy},
      {"VFX_GLUE", 2, false, SoundKind::Event, Glue},
      {"VFX_SPAWN_C4", 1, false, SoundKind::Event, SpawnC4},
      {"LEVEL_START", 1, false, SoundKind::Event, LevelStart},
      {"VFX_DEBRIS_WHOOSH", 2, false, SoundKind::Repeat, DebrisWhoosh},
      {"VFX_PORTAL", 1, false, SoundKind::Event, Portal},
      {"VFX_BONUS", 1, false, SoundKind::Event, Bonus},
      {"RES_ADDED", 2, false, SoundKind::Event, ResAdded},
      {"SHOW_UI", 1, false, SoundKind::Interface, ShowUi},
      {"BOMB_LOOP", 1, true, SoundKind::Loop, BombLoop},
      {"UI_EXCL_VOICE", 3, false, SoundKind::Event, ExclamationVoice},
  };
  return recipes;
}

const Recipe* FindRecipe(std::string_view type) {
  for (const Recipe& recipe : AllRecipes()) {
    if (recipe.Type == type) return &recipe;
  }
  return nullptr;
}

Signal RenderSound(std::string_view type, int variant) {
  const Recipe* recipe = FindRecipe(type);
  // The range check has to come before Render: several recipes index a pitch table with (variant -
  // 1) % 3, and variant 0 would give -1.
  if (recipe == nullptr || variant < 1 || variant > recipe->Variants) return Signal();
  Signal signal = recipe->Render(variant);
  if (recipe->Loop) {
    FinishLoop(signal);
  } else {
    FinishOneShot(signal);
  }
  // Loudness is matched after finishing, so it works on the signal in its finished form.
  MatchLoudness(signal, TargetLoudnessDb(recipe->Kind));
  return signal;
}

}  // namespace pigmenta::synth
