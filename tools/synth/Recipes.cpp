#include "synth/Recipes.h"

#include "synth/Finish.h"
#include "synth/RecipeBook.h"

namespace pigmenta::synth {

const std::vector<Recipe>& AllRecipes() {
  using namespace book;
  static const std::vector<Recipe> recipes = {
      {"UI_CLICK", 3, false, UiClick},
      {"CATAPULT_LAUNCH", 3, false, CatapultLaunch},
      {"CATAPULT_DRAG", 2, false, CatapultDrag},
      {"LEVEL_APPEAR", 1, false, LevelAppear},
      {"LEVEL_DISAPPEAR", 1, false, LevelDisappear},
      {"SHURIKEN_LAUNCH", 2, false, ShurikenLaunch},
      {"VFX_BOUNCE", 2, false, Bounce},
      {"VFX_COLD_EXPLOSION", 3, false, ColdExplosion},
      {"VFX_HOT_EPLOSION", 3, false, HotExplosion},
      {"VFX_PIECE_EXPL_FEW", 4, false, PieceExplFew},
      {"VFX_PIECE_EXPL_MANY", 3, false, PieceExplMany},
      {"VFX_RAYS", 1, false, Rays},
      {"BUY", 1, false, Buy},
      {"VFX_GLUE", 2, false, Glue},
      {"VFX_SPAWN_C4", 1, false, SpawnC4},
      {"LEVEL_START", 1, false, LevelStart},
      {"VFX_DEBRIS_WHOOSH", 2, false, DebrisWhoosh},
      {"VFX_PORTAL", 1, false, Portal},
      {"VFX_BONUS", 1, false, Bonus},
      {"RES_ADDED", 2, false, ResAdded},
      {"SHOW_UI", 1, false, ShowUi},
      {"BOMB_LOOP", 1, true, BombLoop},
      {"UI_EXCL_VOICE", 3, false, ExclamationVoice},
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
  if (recipe == nullptr || variant < 1 || variant > recipe->Variants) return Signal();
  Signal signal = recipe->Render(variant);
  if (recipe->Loop) {
    FinishLoop(signal);
  } else {
    FinishOneShot(signal);
  }
  return signal;
}

}  // namespace pigmenta::synth
