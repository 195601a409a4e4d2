// The sound manager's set-up, its two persisted switches and the app's pause.

#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentFields.h"
#include "game/services/SoundTestBed.h"

namespace pigmenta {
namespace {

using testing::SoundTestBed;

// Checks how SoundManager gets its state and keeps it. Init reads the two stored switches and
// loads the bundle, then sets up the clip table and the audio sources; the switches afterwards
// change the flags, the volumes and the stored values together. Tests that look at a source must
// call Init first, because the bed's accessors abort when a source is missing. Restarting the bed
// replaces the World and the manager but keeps the folder, which is how persistence is tested.
TEST(SoundManagerInit, ReadsBothSwitchesFromThePreferences) {
  struct Case {
    std::optional<int64_t> effects;  // stored "SOUND_VOLUME", none: never stored
    std::optional<int64_t> music;    // stored "BG_MUSIC_VOLUME"
    bool muted;
    bool musicMuted;
    const char* warning;  // expected line for bad data, or nullptr
  };
  // The rows 0/1 and 1/0 would catch the two keys being mixed up. In the last row 7 leaves the
  // effects on, while -2 turns the music off with a warning.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, false, nullptr},
      {0, 1, true, false, nullptr},
      {1, 0, false, true, nullptr},
      {7, -2, false, true, "[Warning] BG_MUSIC_VOLUME holds -2, which is neither 1 (on) nor 0 (off); read as off"},
  };
  for (const Case& c : cases) {
    // 99 only marks a value that was never stored in the trace; it is not written anywhere.
    SCOPED_TRACE(::testing::Message() << c.effects.value_or(99) << "/" << c.music.value_or(99));
    SoundTestBed bed;
    // Has to happen before Init, which is where the switches are read.
    if (c.effects) bed.preferences->SetInt("SOUND_VOLUME", *c.effects);
    if (c.music) bed.preferences->SetInt("BG_MUSIC_VOLUME", *c.music);
    LogCapture log;
    bed.sound->Init();
    EXPECT_EQ(bed.sound->IsMuted, c.muted);
    EXPECT_EQ(bed.sound->IsBGMuted, c.musicMuted);
    EXPECT_EQ(bed.sound->PlaySound(SoundType::UI_CLICK), !c.muted);
    EXPECT_EQ(bed.Effects().Volume(), c.muted ? 0.0f : 1.0f);
    EXPECT_EQ(bed.audio->IsMuted(AudioBus::Sound), c.muted) << "other effect sources follow the switch";
    EXPECT_EQ(bed.Music().IsPlaying(), !c.musicMuted);
    EXPECT_FLOAT_EQ(bed.Music().Volume(), c.musicMuted ? 0.0f : 0.45f) << "the music's own volume";
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning));
    }
    EXPECT_FALSE(log.Contains("[ERROR]"));
  }
}

TEST(SoundManagerInit, BuildsTheTablesAndItsSourcesFromTheBundle) {
  SoundTestBed bed;
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::UI_CLICK)) << "refused before Init";
  bed.sound->Init();
  ASSERT_TRUE(bed.sound->TypeClipTable.has_value());
  EXPECT_EQ(bed.sound->TypeClipTable->size(), kSoundTypeCount);
  EXPECT_FALSE(bed.sound->TypeClipTable->contains(SoundType::NONE));
  // The manifest gives each type but BOMB_LOOP three files numbered from 1, so index 1 is the file
  // ending in _2.
  EXPECT_EQ(bed.sound->VFXGlue.Clips.size(), 3u);
  EXPECT_EQ(bed.sound->VFXGlue.Clips[1]->Name(), "VFX_GLUE_2");
  EXPECT_FLOAT_EQ(bed.sound->VFXGlue.Volume, 0.5f);
  // The table points at the manager's own arrays and holds no copies, so a change to SLevelStart
  // is seen by the next play.
  EXPECT_EQ((*bed.sound->TypeClipTable)[SoundType::LEVEL_START], &bed.sound->SLevelStart)
      << "types map to their own arrays, not to the arrays' declaration order";
  EXPECT_EQ(bed.Effects().GetGameObject().GetTransform().Parent(), &bed.sound->GetTransform());
  EXPECT_EQ(bed.Music().Bus(), AudioBus::Music);
  EXPECT_TRUE(bed.Music().Loop());
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::NONE));
  EXPECT_FALSE(bed.sound->PlaySound(static_cast<SoundType>(40)));
}

TEST(SoundManagerInit, ClipsGivenBeforeInitAreKept) {
  SoundTestBed bed;
  auto own = AudioClip::FromBytes(ToneWav(0.1), "own");
  // Init fills only arrays that are still empty. The name "own" tells this clip from the bundle's
  // VFX_PORTAL_1 to VFX_PORTAL_3.
  bed.sound->VFXPortal.Clips = {own};
  bed.sound->Init();
  ASSERT_TRUE(bed.sound->PlaySound(SoundType::VFX_PORTAL));
  EXPECT_EQ(bed.played.back().second, "own");
  EXPECT_EQ(bed.sound->VFXBonus.Clips.size(), 3u) << "the others still come from the bundle";
}

TEST(SoundManagerInit, IsReflectedForTemplatesAndDumps) {
  SoundTestBed bed;
  ASSERT_NE(ComponentRegistry::Find("SoundManager"), nullptr);
  EXPECT_TRUE(WriteField(*bed.sound, "VfxDebrisSoundDelayValue", 0.8));
  // Enum fields are written and dumped by member name, not by number.
  EXPECT_TRUE(WriteField(*bed.sound, "CurrentLoopSound", "BOMB_LOOP"));
  {
    LogCapture log;
    EXPECT_FALSE(WriteField(*bed.sound, "CurrentLoopSound", "LASER")) << "an unknown member keeps the value";
    EXPECT_TRUE(log.Contains("expected a member of SoundType"));
  }
  // Must keep the fields written above, as a template fills them before the manager is set up, and
  // must run before the dump, since it makes the source that SFXSource refers to.
  bed.sound->Init();
  const Json dump = ToJson(static_cast<const Component&>(*bed.sound));
  EXPECT_FLOAT_EQ(dump.at("VfxDebrisSoundDelayValue").get<float>(), 0.8f);
  EXPECT_EQ(dump.at("CurrentLoopSound"), "BOMB_LOOP");
  EXPECT_EQ(dump.at("SFXSource"), "GameRoot/SFXSource");
  EXPECT_EQ(dump.at("IsMuted"), false);
}

TEST(SoundManagerSwitches, MuteUISoundsTwiceRestoresTheSettingAndSilencesInBetween) {
  SoundTestBed bed;
  bed.sound->Init();
  bed.sound->MuteUISounds();
  EXPECT_TRUE(bed.sound->IsMuted);
  EXPECT_EQ(bed.preferences->GetInt("SOUND_VOLUME", -1), 0);
  EXPECT_EQ(bed.Effects().Volume(), 0.0f);
  EXPECT_EQ(bed.Loop().Volume(), 0.0f);
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::VFX_RAYS));
  bed.sound->MuteUISounds();
  EXPECT_FALSE(bed.sound->IsMuted);
  EXPECT_EQ(bed.preferences->GetInt("SOUND_VOLUME", -1), 1);
  EXPECT_EQ(bed.Effects().Volume(), 1.0f);
  EXPECT_FALSE(bed.audio->IsMuted(AudioBus::Sound));
  // No time has passed since the refused play above, so this also shows that a play refused by the
  // switch does not start the repeat delay.
  EXPECT_TRUE(bed.sound->PlaySound(SoundType::VFX_RAYS));
}

TEST(SoundManagerSwitches, MuteUISoundsWorksBeforeInit) {
  // The object pool toggles the effects around its own set-up, which may come first.
  SoundTestBed bed;
  // No source exists yet, so the toggle has to manage with the flag and the stored value alone.
  // Effects() would abort here.
  bed.sound->MuteUISounds();
  EXPECT_TRUE(bed.sound->IsMuted);
  bed.sound->MuteUISounds();
  EXPECT_FALSE(bed.sound->IsMuted);
  EXPECT_EQ(bed.preferences->GetInt("SOUND_VOLUME", -1), 1);
}

TEST(SoundManagerSwitches, MuteBGStopsTheMusicAndStartsItAgain) {
  SoundTestBed bed;
  bed.sound->Init();
  ASSERT_TRUE(bed.Music().IsPlaying());
  ASSERT_NE(bed.Music().Clip(), nullptr);
  EXPECT_TRUE(bed.Music().Clip()->IsStreamed()) << "the music streams instead of sitting decoded in memory";
  // Asks SDL_mixer itself, so that the source's own idea of playing is checked against the real
  // music channel.
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  bed.sound->MuteBG();
  EXPECT_TRUE(bed.sound->IsBGMuted);
  EXPECT_FALSE(bed.Music().IsPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(bed.preferences->GetInt("BG_MUSIC_VOLUME", -1), 0);
  EXPECT_FALSE(bed.sound->IsMuted) << "the effects keep their own switch";
  bed.sound->MuteBG();
  EXPECT_FALSE(bed.sound->IsBGMuted);
  EXPECT_TRUE(bed.Music().IsPlaying());
  EXPECT_EQ(bed.preferences->GetInt("BG_MUSIC_VOLUME", -1), 1);
  EXPECT_FLOAT_EQ(bed.Music().Volume(), 0.45f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // The volume climbs during the fade-in, so the mixer's value is only final after it.
  bed.Advance(SoundManager::kMusicFadeInSeconds + 0.1);
  // 0.45 * 128 = 57.6, rounded to 58. Passing -1 reads the volume without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 58) << "0.45 of the mixer's 128 once faded in";
  EXPECT_EQ(bed.audio->PlayingCount(), 1) << "switching on while on does not stack a second music";
}

TEST(SoundManagerSwitches, SurviveARestart) {
  SoundTestBed bed;
  bed.sound->Init();
  bed.sound->SetSoundOn(false);
  bed.sound->SetMusicOn(false);
  // Replaces bed.sound and bed.preferences with new objects; the new manager knows nothing of the
  // switches until Init reads them.
  bed.Restart();
  ASSERT_TRUE(bed.preferences->IsPersistent());
  bed.sound->Init();
  EXPECT_TRUE(bed.sound->IsMuted);
  EXPECT_TRUE(bed.sound->IsBGMuted);
  EXPECT_FALSE(bed.Music().IsPlaying());
  // Changes one switch only, so the next start must find the effects on and the music still off.
  bed.sound->SetSoundOn(true);
  bed.Restart();
  bed.sound->Init();
  EXPECT_FALSE(bed.sound->IsMuted);
  EXPECT_TRUE(bed.sound->IsBGMuted);
}

TEST(SoundManagerSwitches, WithoutAPreferencesStoreTheyLastTheSession) {
  SoundTestBed bed({}, {.preferences = false});
  LogCapture log;
  bed.sound->Init();
  EXPECT_TRUE(log.Contains("[Warning] GameRoot SoundManager: no preferences store"));
  EXPECT_FALSE(bed.sound->IsMuted);
  bed.sound->MuteUISounds();
  EXPECT_TRUE(bed.sound->IsMuted);
  // SFCVolume gives the switch as 0 or 1 and has to follow it even with nowhere to store it.
  EXPECT_EQ(bed.sound->SFCVolume(), 0);
  bed.sound->MuteUISounds();
  EXPECT_EQ(bed.sound->SFCVolume(), 1);
  EXPECT_TRUE(bed.sound->PlaySound(SoundType::BUY));
}

TEST(SoundManagerPause, TheBackgroundSilencesAtOnceAndResumesWhereItWas) {
  SoundTestBed bed;
  bed.sound->Init();
  bed.sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  // 0.1 s of this wait passes before the pause, so 0.2 s are left when the game resumes.
  bed.sound->PlaySoundWithDelay(SoundType::VFX_BONUS, 0.3f);
  bed.Advance(0.1);
  bed.world->SetPaused(true);
  EXPECT_TRUE(bed.audio->IsPaused()) << "before any further frame runs";
  bed.Advance(1.0);  // frames keep coming on the desktop; game time stands still
  // The one entry is the loop, which is recorded when it starts; the music is not recorded.
  EXPECT_EQ(bed.played.size(), 1u) << "the delayed sound waits for game time";
  bed.world->SetPaused(false);
  EXPECT_FALSE(bed.audio->IsPaused());
  EXPECT_TRUE(bed.Loop().IsPlaying());
  EXPECT_TRUE(bed.Music().IsPlaying());
  bed.Advance(0.3);
  ASSERT_EQ(bed.played.size(), 2u);
  EXPECT_EQ(bed.played.back().first, SoundType::VFX_BONUS);
}

}  // namespace
}  // namespace pigmenta
