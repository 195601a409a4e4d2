// The sound list the game ships (content/sounds/sounds.json) and the synth's recipes must
// describe the same sounds: every SoundType, in order, with matching variants and loop flags.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "synth/Recipes.h"

namespace pigmenta::synth {
namespace {

// Reads the sound list from the source tree, so the result doesn't depend on the working
// directory. With exceptions off, a missing or malformed file comes back as a discarded value.
// Callers must assert on is_discarded() first, because at() on such a value throws.
nlohmann::json LoadManifest() {
  std::ifstream file(std::string(PIGMENTA_SOURCE_DIR) + "/content/sounds/sounds.json");
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

// The game's SoundType values 0..22 in order; NONE (23) has no clips.
const char* const kSoundTypes[] = {
    "UI_CLICK",          "CATAPULT_LAUNCH",     "CATAPULT_DRAG",       "LEVEL_APPEAR",   "LEVEL_DISAPPEAR",
    "SHURIKEN_LAUNCH",   "VFX_BOUNCE",          "VFX_COLD_EXPLOSION",  "VFX_HOT_EPLOSION", "VFX_PIECE_EXPL_FEW",
    "VFX_PIECE_EXPL_MANY", "VFX_RAYS",          "BUY",                 "VFX_GLUE",       "VFX_SPAWN_C4",
    "LEVEL_START",       "VFX_DEBRIS_WHOOSH",   "VFX_PORTAL",          "VFX_BONUS",      "RES_ADDED",
    "SHOW_UI",           "BOMB_LOOP",           "UI_EXCL_VOICE"};

TEST(SoundCatalogue, ListsEverySoundTypeInOrderWithItsRecipe) {
  const nlohmann::json manifest = LoadManifest();
  ASSERT_FALSE(manifest.is_discarded()) << "sounds.json does not parse";
  const nlohmann::json& sounds = manifest.at("Sounds");
  // Both sizes are asserted, not just expected, because the loop below uses one index for the
  // manifest, the recipes and kSoundTypes. A new sound therefore has to be added to all three at
  // the same position.
  ASSERT_EQ(sounds.size(), std::size(kSoundTypes));
  ASSERT_EQ(AllRecipes().size(), std::size(kSoundTypes));
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const std::string type = sounds[i].at("Type");
    SCOPED_TRACE(type);
    EXPECT_EQ(type, kSoundTypes[i]);
    EXPECT_EQ(AllRecipes()[i].Type, type);
    // The line above checks the recipe by position; this checks the lookup by name, which must
    // lead to a recipe with the same variant count and loop flag.
    const Recipe* recipe = FindRecipe(type);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(static_cast<int>(sounds[i].at("Variants").size()), recipe->Variants);
    EXPECT_EQ(sounds[i].at("Loop").get<bool>(), recipe->Loop);
  }
}

TEST(SoundCatalogue, FilesAreNamedAfterTheirTypeAndPlayAsMastered) {
  const nlohmann::json manifest = LoadManifest();
  ASSERT_FALSE(manifest.is_discarded());
  std::set<std::string> files;
  for (const nlohmann::json& sound : manifest.at("Sounds")) {
    const std::string type = sound.at("Type");
    SCOPED_TRACE(type);
    // The balance is in the files (mastered by kind); a volume here would undo it.
    EXPECT_EQ(sound.at("Volume").get<float>(), 1.0f);
    const nlohmann::json& variants = sound.at("Variants");
    for (std::size_t v = 0; v < variants.size(); ++v) {
      // Numbering starts at 1 and is used only when there is a choice: a lone variant of BUY is
      // BUY.wav, while two would be BUY_1.wav and BUY_2.wav.
      const std::string expected = variants.size() == 1 ? type + ".wav" : type + "_" + std::to_string(v + 1) + ".wav";
      EXPECT_EQ(variants[v].get<std::string>(), expected);
      EXPECT_TRUE(files.insert(expected).second) << "listed twice: " << expected;
    }
  }
  // Music goes into the same set as the effects, so a track can't reuse an effect's file name
  // either.
  for (const nlohmann::json& music : manifest.at("Music")) {
    EXPECT_TRUE(music.at("Loop").get<bool>());
    EXPECT_TRUE(files.insert(music.at("File").get<std::string>()).second);
  }
}

TEST(SoundCatalogue, UnknownTypesAndVariantsRenderNothing) {
  struct Case {
    const char* Type;
    int Variant;
  };
  // Names match by exact case, and variants count from 1. Variant 4 stands for one past the end of
  // UI_CLICK, so giving that sound a fourth variant means raising this number.
  const Case cases[] = {{"NONE", 1}, {"", 1}, {"ui_click", 1}, {"UI_CLICK", 0}, {"UI_CLICK", 4}, {"BUY", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + std::to_string(c.Variant));
    EXPECT_EQ(RenderSound(c.Type, c.Variant).Size(), 0u);
  }
  EXPECT_EQ(FindRecipe("NONE"), nullptr);
}

}  // namespace
}  // namespace pigmenta::synth
