// Playing sounds: repeat delays (also across a scene load), variant choice, the counted loop.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/services/SoundTestBed.h"
#include "services/SoundManager.h"

namespace pigmenta {
namespace {

using testing::SoundBundleFiles;
using testing::SoundTestBed;

// Covers what happens once SoundManager is set up: one-shots through PlaySound, delayed plays and
// the counted loop. A request is refused when the effects are off, its type played too recently,
// the chosen clip does not exist or the source is gone; refused requests return false and add
// nothing to bed.played. Loops share a single source and a count of holders, so a loop ends when
// its last holder stops it or a forced stop drops them all. SetUp runs Init first, because the
// tables and sources come from it.
class SoundPlayTest : public ::testing::Test {
 protected:
  void SetUp() override { sound->Init(); }

  SoundTestBed bed;
  // Needs bed to be declared above it, as members are initialized in that order. The pointer would
  // dangle after bed.Restart(), which makes a new manager.
  SoundManager* sound = bed.sound;
};

TEST_F(SoundPlayTest, ASecondPlayWithinTheRepeatDelayIsSilent) {
  struct Case {
    SoundType first;
    SoundType second;
    double gap;  // game seconds
    bool secondPlays;
  };
  // The gaps lie on either side of each delay. VFX_GLUE is free again after 0.26 s, while the two
  // explosion types wait longer: 0.3 s and 0.4 s are still too early for them.
  const Case cases[] = {
      {SoundType::VFX_GLUE, SoundType::VFX_GLUE, 0.1, false},
      {SoundType::VFX_GLUE, SoundType::VFX_GLUE, 0.26, true},
      {SoundType::VFX_PIECE_EXPL_MANY, SoundType::VFX_PIECE_EXPL_MANY, 0.3, false},
      {SoundType::VFX_PIECE_EXPL_MANY, SoundType::VFX_PIECE_EXPL_MANY, 0.56, true},
      {SoundType::VFX_PIECE_EXPL_FEW, SoundType::VFX_PIECE_EXPL_FEW, 0.4, false},
      {SoundType::VFX_PIECE_EXPL_FEW, SoundType::VFX_PIECE_EXPL_MANY, 0.0, true},  // per type
      {SoundType::UI_CLICK, SoundType::SHOW_UI, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << EnumName(c.first) << " then " << EnumName(c.second) << " after " << c.gap);
    // Without it the cases would disturb each other: the first plays VFX_GLUE and ends 0.1 s
    // later, so the opening play of the second would be refused.
    sound->Init();  // a fresh delay table
    EXPECT_TRUE(sound->PlaySound(c.first));
    bed.Advance(c.gap);
    EXPECT_EQ(sound->PlaySound(c.second), c.secondPlays);
  }
}

TEST_F(SoundPlayTest, TheDelayIsPerTypeWhateverVariantIsChosen) {
  // The last argument picks the clip. Clips 0 and 2 differ but share one wait, because the delay
  // is kept by type.
  EXPECT_TRUE(sound->PlaySound(SoundType::VFX_PIECE_EXPL_FEW, false, 0));
  bed.Advance(0.1);
  EXPECT_FALSE(sound->PlaySound(SoundType::VFX_PIECE_EXPL_FEW, false, 2));
}

TEST_F(SoundPlayTest, RefusedRequestsDoNotRestartTheWait) {
  ASSERT_TRUE(sound->PlaySound(SoundType::VFX_PORTAL));
  for (int i = 0; i < 3; ++i) {
    // The refusals fall at 0.06, 0.12 and 0.18 s after the play.
    bed.Advance(0.06);
    EXPECT_FALSE(sound->PlaySound(SoundType::VFX_PORTAL));
  }
  bed.Advance(0.08);  // 0.26 s after the one that played, 0.08 s after the last refusal
  EXPECT_TRUE(sound->PlaySound(SoundType::VFX_PORTAL));
  EXPECT_EQ(bed.played.size(), 2u);
}

TEST_F(SoundPlayTest, WithoutADelayTableEveryPlaySaysSoAndPlays) {
  // Drops the table that Init made. With nothing to look the last play up in, each request logs
  // the error and goes through.
  sound->SoundDelayTable.reset();
  LogCapture log;
  EXPECT_TRUE(sound->PlaySound(SoundType::VFX_BOUNCE));
  EXPECT_TRUE(sound->PlaySound(SoundType::VFX_BOUNCE));
  EXPECT_EQ(log.Count("[ERROR] SoundManager Error! SoundDelayTable is nt initilized!"), 2);
}

TEST(SoundPlayDelay, ADelayOfZeroWaitsForTheClipsLength) {
  SoundBundleFiles files;
  // The variant is drawn at random, so all three get the same length; the default tone of 0.05 s
  // would be over before the first check.
  for (const char* file : {"BUY_1.wav", "BUY_2.wav", "BUY_3.wav"}) files.seconds[file] = 0.5;
  SoundTestBed bed(files);
  bed.sound->Init();
  bed.sound->GlobalSoundDelayValue = 0.0f;
  ASSERT_TRUE(bed.sound->PlaySound(SoundType::BUY));
  // 0.3 s is inside the 0.5 s clip; the next step reaches 0.6 s, which is past it.
  bed.Advance(0.3);
  EXPECT_FALSE(bed.sound->PlaySound(SoundType::BUY));
  bed.Advance(0.3);
  EXPECT_TRUE(bed.sound->PlaySound(SoundType::BUY));
}

TEST_F(SoundPlayTest, TheDelayTableKeepsTimeAcrossASceneLoad) {
  // LoadSceneNow needs the names registered; these scenes build nothing and just report success.
  for (const char* scene : {"Loading", "InGame"}) bed.world->RegisterScene(scene, [](World&) { return true; });
  ASSERT_TRUE(bed.world->LoadSceneNow("Loading"));
  // Makes a clock that restarts with the scene show up: plays stored at 2.5 s would lie ahead of
  // the new scene's 0.3 s, and both sounds would stay refused.
  bed.Advance(2.5);  // the boot screen
  ASSERT_TRUE(sound->PlaySound(SoundType::SHOW_UI));
  ASSERT_TRUE(sound->PlaySound(SoundType::UI_CLICK));
  ASSERT_TRUE(bed.world->LoadSceneNow("InGame"));
  ASSERT_EQ(bed.sound, sound) << "the game root survives the load";
  bed.Advance(0.1);
  EXPECT_FALSE(sound->PlaySound(SoundType::UI_CLICK)) << "still within its delay";
  bed.Advance(0.2);
  EXPECT_TRUE(sound->PlaySound(SoundType::SHOW_UI)) << "0.3 s after it last played, whatever the scene";
  EXPECT_TRUE(sound->PlaySound(SoundType::UI_CLICK));
}

TEST_F(SoundPlayTest, RandomVariantsStayWithinTheirSetAndFollowTheSeed) {
  // Small enough for a play in each 0.02 s frame. Zero would not do, since it means waiting for
  // the clip's length, here 0.05 s.
  sound->GlobalSoundDelayValue = 0.001f;
  auto draw = [&] {
    // Same seed and an empty record for each run, so that two runs can be compared name by name.
    bed.world->Rng().Seed(1234);
    bed.played.clear();
    for (int i = 0; i < 200; ++i) {
      bed.Advance(0.02);
      EXPECT_TRUE(sound->PlaySound(SoundType::CATAPULT_LAUNCH));
    }
    std::vector<std::string> names;
    for (const auto& [type, name] : bed.played) names.push_back(name);
    return names;
  };
  const std::vector<std::string> first = draw();
  const std::set<std::string> seen(first.begin(), first.end());
  EXPECT_EQ(seen, (std::set<std::string>{"CATAPULT_LAUNCH_1", "CATAPULT_LAUNCH_2", "CATAPULT_LAUNCH_3"}));
  EXPECT_EQ(draw(), first);
}

TEST_F(SoundPlayTest, AnIndexPicksThatVariantOrNothing) {
  EXPECT_FALSE(sound->PlaySound(SoundType::VFX_GLUE, false, 5)) << "5 of 3 clips";
  // The first index past the end, as three clips have indexes 0 to 2.
  EXPECT_FALSE(sound->PlaySound(SoundType::VFX_GLUE, false, 3));
  EXPECT_TRUE(bed.played.empty());
  EXPECT_TRUE(sound->PlaySound(SoundType::VFX_GLUE, false, 1)) << "a refused index does not start the delay";
  ASSERT_EQ(bed.played.size(), 1u);
  EXPECT_EQ(bed.played[0].second, "VFX_GLUE_2");
  // Takes effect without another Init, because the clip table points at this array.
  sound->VFXRays.Clips.clear();
  EXPECT_FALSE(sound->PlaySound(SoundType::VFX_RAYS)) << "an empty array";
}

TEST_F(SoundPlayTest, OneShotsOverlapEachOtherAndTheMusic) {
  ASSERT_TRUE(sound->PlaySound(SoundType::VFX_HOT_EPLOSION));
  ASSERT_TRUE(sound->PlaySound(SoundType::VFX_COLD_EXPLOSION));
  // Counted before any frame runs, while the 0.05 s tones cannot have ended.
  EXPECT_EQ(bed.audio->PlayingCount(), 3) << "the music and both effects";
}

TEST_F(SoundPlayTest, TwoLoopHoldersNeedTwoStops) {
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  EXPECT_EQ(sound->NumBeforeStopLoopSound, 2);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::BOMB_LOOP);
  sound->StopSoundLoop(SoundType::BOMB_LOOP);
  // Ten times the length of the 0.05 s tone, so only a clip that really loops is still playing.
  bed.Advance(0.5);
  EXPECT_TRUE(bed.Loop().IsPlaying()) << "one holder left";
  EXPECT_TRUE(bed.Loop().Loop());
  sound->StopSoundLoop(SoundType::BOMB_LOOP);
  EXPECT_FALSE(bed.Loop().IsPlaying());
  EXPECT_EQ(bed.Loop().Clip(), nullptr);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::NONE);
  sound->StopSoundLoop(SoundType::BOMB_LOOP);
  EXPECT_EQ(sound->NumBeforeStopLoopSound, 0) << "an extra stop does not go below zero";
}

TEST_F(SoundPlayTest, OnlyTheCurrentLoopCanBeStoppedAndForceStopsEveryHold) {
  for (int i = 0; i < 3; ++i) sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  // A stop for a type that is not the current loop is ignored, so the count stays at 3.
  sound->StopSoundLoop(SoundType::UI_EXCL_VOICE);
  sound->StopSoundLoop(SoundType::NONE);
  EXPECT_EQ(sound->NumBeforeStopLoopSound, 3);
  EXPECT_TRUE(bed.Loop().IsPlaying());
  // The true releases all three holds at once, where a plain stop would leave two.
  sound->StopSoundLoop(SoundType::BOMB_LOOP, true);
  EXPECT_EQ(sound->NumBeforeStopLoopSound, 0);
  EXPECT_FALSE(bed.Loop().IsPlaying());
}

TEST_F(SoundPlayTest, ANewLoopTypeReplacesTheOldOneAndItsCount) {
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  // The count starts again at 1 instead of going on to 3: the two bomb holders lose their hold,
  // and their later stops no longer match the current type.
  sound->PlaySoundLoop(SoundType::UI_EXCL_VOICE);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::UI_EXCL_VOICE);
  EXPECT_EQ(sound->NumBeforeStopLoopSound, 1);
  const AudioClip* clip = bed.Loop().Clip().get();
  ASSERT_NE(clip, nullptr);
  // Only the start of the name is compared, since this type has three variants and any of them may
  // be chosen.
  EXPECT_EQ(clip->Name().rfind("UI_EXCL_VOICE", 0), 0u);
  sound->StopSoundLoop(SoundType::BOMB_LOOP);
  EXPECT_TRUE(bed.Loop().IsPlaying());
  sound->StopSoundLoop(SoundType::UI_EXCL_VOICE);
  EXPECT_FALSE(bed.Loop().IsPlaying());
}

TEST_F(SoundPlayTest, TheLoopFollowsTheEffectsSwitch) {
  AudioSource& loop = bed.Loop();
  sound->MuteUISounds();
  // A refused loop takes no hold. If it were counted, the loop started after switching on would
  // need one stop too many.
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::NONE) << "refused while the effects are off";
  EXPECT_EQ(sound->NumBeforeStopLoopSound, 0);
  sound->MuteUISounds();
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  // 0.5 is the volume the manifest gives each type; switching the effects off and on has to come
  // back to it, not to 1.
  EXPECT_FLOAT_EQ(loop.Volume(), 0.5f);
  sound->MuteUISounds();
  EXPECT_EQ(loop.Volume(), 0.0f);
  EXPECT_TRUE(loop.IsPlaying()) << "a muted loop carries on silently";
  sound->MuteUISounds();
  EXPECT_FLOAT_EQ(loop.Volume(), 0.5f);
}

TEST_F(SoundPlayTest, DelayedPlayWaitsItsGameSeconds) {
  sound->PlaySoundWithDelay(SoundType::RES_ADDED, 0.5f);
  bed.Advance(0.4);
  EXPECT_TRUE(bed.played.empty());
  // 0.6 s in total, past the 0.5 s delay that 0.4 s had not reached.
  bed.Advance(0.2);
  ASSERT_EQ(bed.played.size(), 1u);
  EXPECT_EQ(bed.played[0].first, SoundType::RES_ADDED);
}

TEST_F(SoundPlayTest, AMissingSourceRefusesItsKindOfPlay) {
  // Fetched while the source exists, because bed.Loop() aborts the test program once it is gone.
  GameObject& loop = bed.Loop().GetGameObject();
  bed.world->DestroyImmediate(&bed.Effects().GetGameObject());
  EXPECT_FALSE(sound->PlaySound(SoundType::UI_CLICK));
  sound->PlaySoundLoop(SoundType::BOMB_LOOP);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::BOMB_LOOP) << "the loop source is still there";
  bed.world->DestroyImmediate(&loop);
  // The hold must be released even though there is no source left to stop, or CurrentLoopSound
  // would stay at BOMB_LOOP.
  sound->StopSoundLoop(SoundType::BOMB_LOOP);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::NONE);
  sound->PlaySoundLoop(SoundType::UI_EXCL_VOICE);
  EXPECT_EQ(sound->CurrentLoopSound, SoundType::NONE);
}

}  // namespace
}  // namespace pigmenta
