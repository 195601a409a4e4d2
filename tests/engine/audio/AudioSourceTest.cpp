/*
 * Plays clips through an AudioSource component in a World and checks both ends: what the source
 * reports and how many voices the headless AudioSystem counts. Game code's side is covered here:
 * main clip against one-shots, enabling and disabling, mute, warnings, and world frames carrying
 * pause and fades to the system. A refused play shows up as a false result, in some tests with a
 * log line as well.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the world and both clips are
  // ready. The world takes ownership of the system and the speaker object; `audio` and `source`
  // only borrow them.
  AudioSourceTest() {
    audio = &world.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.headless = true}));
    source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  }

  World world;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
  // Five seconds outlasts every test here, so a long voice that has ended was stopped and did not
  // run out.
  std::shared_ptr<const AudioClip> longClip = AudioClip::FromBytes(ToneWav(5.0), "long");
  std::shared_ptr<const AudioClip> shortClip = AudioClip::FromBytes(ToneWav(0.02), "short");
};

TEST_F(AudioSourceTest, PlayRestartsTheMainClipInsteadOfStacking) {
  source->SetClip(longClip);
  source->SetLoop(true);
  EXPECT_TRUE(source->Play());
  EXPECT_TRUE(source->Play());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(audio->PlayingCount(), 1);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEachOther) {
  source->SetClip(longClip);
  ASSERT_TRUE(source->Play());
  EXPECT_TRUE(source->PlayOneShot(longClip, 0.5f));
  EXPECT_TRUE(source->PlayOneShot(longClip));
  // One main voice plus two one-shots makes three, although all of them play the same clip.
  EXPECT_EQ(audio->PlayingCount(), 3);
  source->Stop();
  EXPECT_EQ(audio->PlayingCount(), 0) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsWhatItPlays) {
  source->SetClip(longClip);
  ASSERT_TRUE(source->Play());
  ASSERT_TRUE(source->PlayOneShot(longClip));
  // No frame runs before the count is read, so deactivation has to stop both voices at once.
  source->GetGameObject().SetActive(false);
  EXPECT_EQ(audio->PlayingCount(), 0);
  {
    LogCapture log;
    EXPECT_FALSE(source->Play());
    EXPECT_TRUE(log.Contains("[Warning] Speaker AudioSource is inactive"));
  }
  source->GetGameObject().SetActive(true);
  ASSERT_TRUE(source->PlayOneShot(longClip));
  // `source` dangles from here on, so only the audio system may be asked.
  world.DestroyImmediate(&source->GetGameObject());
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
  // The object is created inactive so that clip, loop and bus are set before it is enabled;
  // play-on-awake acts at SetActive(true), not when the flag is set.
  GameObject* object = world.CreateObject("Music", nullptr, false);
  auto* music = object->AddComponent<AudioSource>();
  music->SetClip(longClip);
  music->SetLoop(true);
  music->SetBus(AudioBus::Music);
  music->SetPlayOnAwake(true);
  EXPECT_FALSE(music->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(music->IsPlaying());
  audio->SetMuted(AudioBus::Sound, true);
  EXPECT_FALSE(source->PlayOneShot(shortClip)) << "the sound switch does not mute music";
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, NoClipOrNoAudioSystemPlaysNothingWithAWarning) {
  {
    LogCapture log;
    EXPECT_FALSE(source->Play());
    EXPECT_FALSE(source->PlayOneShot(nullptr));
    EXPECT_EQ(log.Count("[Warning] Speaker AudioSource"), 2);
  }
  // This world gets no AudioSystem, so its source has nothing to play on.
  World silentWorld;
  auto* orphan = silentWorld.CreateObject("Orphan")->AddComponent<AudioSource>();
  orphan->SetClip(shortClip);
  LogCapture log;
  EXPECT_FALSE(orphan->Play());
  EXPECT_FALSE(orphan->PlayOneShot(shortClip));
  EXPECT_FALSE(orphan->IsPlaying());
  EXPECT_EQ(log.Count("no audio system"), 1) << "warned once per source";
}

TEST_F(AudioSourceTest, WorldPauseAndGameTimeDriveTheDevice) {
  source->SetClip(longClip);
  source->SetBus(AudioBus::Music);
  source->SetLoop(true);
  ASSERT_TRUE(source->Play(0.5f));
  world.SetPaused(true);
  world.Frame(0.02);
  EXPECT_TRUE(audio->IsPaused());
  world.SetPaused(false);
  world.Frame(0.02);
  EXPECT_FALSE(audio->IsPaused());
  source->Stop(0.1f);
  // Four frames make 0.08 s. The two after them make 0.12 s, which clears the 0.1 s fade without
  // depending on rounding at its exact end.
  for (int i = 0; i < 4; ++i) world.Frame(0.02);
  EXPECT_TRUE(source->IsPlaying()) << "0.08 s into a 0.1 s fade";
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace pigmenta
