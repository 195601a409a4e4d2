// Loading the sounds from a bundle's manifest: damaged or missing content stays silent with
// a line saying what is wrong; the shipped bundle has every sound.

#include "services/SoundLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/SoundTestBed.h"

namespace pigmenta {
namespace {

using testing::SoundBundleFiles;
using testing::SoundTestBed;

// Runs SoundManager::Init against bundles that SoundTestBed writes with chosen damage, then checks
// both the log and which sounds still play. Each test sets up the files first, builds the bed from
// them, and opens the LogCapture before the step that loads, because the manifest is read there
// and its lines are written then. The last test goes around the bed and loads the real bundle
// through SoundLibrary::Load.
TEST(SoundLibrary, DamagedEntriesLeaveOnlyWhatTheyTouchSilent) {
  SoundBundleFiles files;
  // Each entry carries its own fault: three of UI_CLICK's four variants cannot be used, VFX_LASER
  // is no sound type, BUY has a volume out of range and a second entry, and VFX_GLUE loses its
  // only clip. Types that are not listed, such as VFX_PORTAL, have no entry at all.
  files.manifest = {
      {"Sounds",
       {{{"Type", "UI_CLICK"}, {"Variants", {"UI_CLICK_1.wav", "GONE.wav", "BROKEN.wav", "../UI_CLICK_1.wav"}}},
        {{"Type", "VFX_LASER"}, {"Variants", {"UI_CLICK_1.wav"}}},
        {{"Type", "BUY"}, {"Volume", 3.0}, {"Variants", {"BUY.wav"}}},
        {{"Type", "BUY"}, {"Variants", {"UI_CLICK_1.wav"}}},
        {{"Type", "VFX_GLUE"}, {"Variants", {"GONE.wav"}}}}},
      {"Music", {{{"Name", "BG_MUSIC"}, {"File", "NO_MUSIC.wav"}}}}};
  // Still named in the manifest but not on disk, which is what makes the loader report them as
  // NULL.
  files.leftOut = {"GONE.wav", "NO_MUSIC.wav"};
  files.replacements["BROKEN.wav"] = "not a sound";
  SoundTestBed bed(files);
  LogCapture log;
  bed.sound->Init();

  for (const char* line : {
           "[ERROR] Asset with name = GONE in bundle = general is NULL!",
           "[ERROR] audio clip BROKEN could not be decoded",
           "[Warning] sounds/sounds.json: \"../UI_CLICK_1.wav\" is not a sound file name",
           "[Warning] sounds/sounds.json: unknown sound type \"VFX_LASER\"; its entry is skipped",
           "[Warning] sounds/sounds.json: volume 3 of BUY is outside 0..1; 1 is used",
           "[Warning] sounds/sounds.json: BUY is listed twice; the first entry is kept",
           "[Warning] sounds/sounds.json: no clip of VFX_GLUE could be loaded; it stays silent",
           "[Warning] sounds/sounds.json: no entry for VFX_PORTAL; it stays silent",
           "[ERROR] Asset with name = NO_MUSIC in bundle = general is NULL!",
       }) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  ASSERT_EQ(bed.sound->SUIClick.Clips.size(), 1u);
  // The name shows which entry won: the second BUY entry would have given UI_CLICK_1.
  EXPECT_EQ(bed.sound->Buy.Clips.at(0)->Name(), "BUY");
  EXPECT_EQ(bed.sound->Buy.Volume, 1.0f);
  EXPECT_TRUE(bed.sound->PlaySound(SoundType::UI_CLICK));
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::VFX_GLUE));
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::VFX_PORTAL));
  EXPECT_FALSE(bed.Music().IsPlaying());
  bed.sound->MuteBG();
  // The first call switches the music off; this one switches it on again and has to cope with
  // there being no clip.
  bed.sound->MuteBG();
  EXPECT_FALSE(bed.Music().IsPlaying()) << "no music to start";
}

TEST(SoundLibrary, AMissingOrUnreadableManifestSilencesEverySound) {
  struct Case {
    const char* name;
    SoundBundleFiles files;
    const char* line;
  };
  SoundBundleFiles missing;
  missing.writeManifest = false;
  SoundBundleFiles broken;
  // Cut off inside the array, so parsing fails. The "[1, 2]" below parses, but has no object to
  // look up "Sounds" in.
  broken.rawManifest = "{\"Sounds\": [";
  SoundBundleFiles notAnObject;
  notAnObject.rawManifest = "[1, 2]";
  const Case cases[] = {
      {"missing", missing, "[ERROR] Asset with name = sounds/sounds.json in bundle = general is NULL!"},
      {"broken", broken, "[ERROR] Manifest sounds/sounds.json in bundle general does not parse (JSON)"},
      {"not an object", notAnObject, "[ERROR] sounds/sounds.json in bundle general is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tones of the default manifest are written in all three cases, so only the manifest can
    // be the cause of the silence.
    SoundTestBed bed(c.files);
    LogCapture log;
    bed.sound->Init();
    EXPECT_TRUE(log.Contains(c.line));
    for (size_t i = 0; i < kSoundTypeCount; ++i) EXPECT_FALSE(bed.sound->PlaySound(static_cast<SoundType>(i)));
    // A loop without a clip must leave no hold behind, or CurrentLoopSound would name a loop that
    // never started.
    bed.sound->PlaySoundLoop(SoundType::BOMB_LOOP);
    EXPECT_EQ(bed.sound->CurrentLoopSound, SoundType::NONE);
    EXPECT_FALSE(bed.Music().IsPlaying());
  }
}

TEST(SoundLibrary, WithoutContentBundlesTheGameRunsSilently) {
  SoundTestBed bed({}, {.bundles = false});
  LogCapture log;
  bed.sound->Init();
  EXPECT_TRUE(log.Contains("[Warning] GameRoot SoundManager: no content bundles; sounds without clips stay silent"));
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::UI_CLICK));
  EXPECT_FALSE(bed.Music().IsPlaying());
  bed.sound->MuteUISounds();
  bed.sound->MuteBG();
  // The switch is stored even though nothing can be heard; the fallback -1 would mean that no
  // value was written.
  EXPECT_EQ(bed.preferences->GetInt("SOUND_VOLUME", -1), 0);
}

TEST(SoundLibrary, TheShippedBundleHasEverySoundAndTheMusic) {
  ContentBundlesOptions options;
  // Reads the bundles staged in the build folder, so they have to be there before this test runs.
  options.stagingDir = std::string(PIGMENTA_BINARY_DIR) + "/bundles";
  ContentBundles bundles(options);
  LogCapture log;
  const SoundLibrary library = SoundLibrary::Load(bundles, "general");
  EXPECT_FALSE(log.Contains("[ERROR]"));
  EXPECT_FALSE(log.Contains("[Warning]"));
  for (size_t i = 0; i < kSoundTypeCount; ++i) {
    SCOPED_TRACE(EnumName(static_cast<SoundType>(i)));
    // Ends the test on a missing sound, since the lines below dereference the optional.
    ASSERT_TRUE(library.Sounds[i].has_value());
    EXPECT_FALSE(library.Sounds[i]->Clips.empty());
    for (const auto& clip : library.Sounds[i]->Clips) EXPECT_GT(clip->Length(), 0.0) << clip->Name();
  }
  EXPECT_TRUE(library.Sounds[static_cast<size_t>(SoundType::BOMB_LOOP)]->Loop);
  ASSERT_NE(library.Music, nullptr);
  EXPECT_GT(library.Music->Length(), 10.0);
  EXPECT_TRUE(library.MusicLoop);
}

}  // namespace
}  // namespace pigmenta
