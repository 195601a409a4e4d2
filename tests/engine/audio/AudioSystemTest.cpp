/*
 * Drives AudioSystem directly, without a world, in two modes. With the dummy driver, sounds run
 * out in real time, so tests sleep or poll, while fades move only when Advance is called. With no
 * device opened, Advance moves everything. Decoded clips take mixer channels and streamed clips
 * take SDL_mixer's one music stream, whose state the tests read through Mix_ calls. A play returns
 * a VoiceHandle, which is empty when the sound was refused and reads as stopped once its voice has
 * ended or lost its place.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>

#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// The name matters only for log text: the full-channels warning quotes it as "tone is not played".
std::shared_ptr<const AudioClip> Tone(double seconds, const char* name = "tone") {
  return AudioClip::FromBytes(ToneWav(seconds), name);
}

// The flag marks a voice that may be cut when channels run out and that is refused outright while
// its bus is muted.
PlayParams OneShot() {
  PlayParams params;
  params.oneShot = true;
  return params;
}

PlayParams Looping(AudioBus bus = AudioBus::Sound) {
  PlayParams params;
  params.loop = true;
  params.bus = bus;
  return params;
}

// Waits (real time, as the device plays) until the condition holds; false after `limitMs`.
bool WaitFor(const std::function<bool()>& condition, int limitMs = 2000) {
  // Counts the delays asked for, not the time measured, so a busy machine can wait longer than
  // `limitMs`. The default allows 400 polls.
  for (int waited = 0; waited < limitMs; waited += 5) {
    if (condition()) return true;
    SDL_Delay(5);
  }
  // One last look, so that a condition met during the final 5 ms still counts.
  return condition();
}

// The dummy driver: a device that plays silently in real time.
class DummyDeviceTest : public ::testing::Test {
 protected:
  // Each test gets its own system. Four channels are few enough to fill with a handful of plays.
  AudioSystem audio{AudioOptions{.headless = true, .channels = 4}};
};

TEST_F(DummyDeviceTest, OpensTheDummyDriver) {
  EXPECT_TRUE(audio.HasDevice());
  EXPECT_EQ(audio.DriverName(), "dummy");
  EXPECT_EQ(audio.ChannelCount(), 4);
}

TEST_F(DummyDeviceTest, OneShotsOverlapAndEndAfterTheirLength) {
  const auto clip = Tone(0.2);
  const VoiceHandle first = audio.Play(clip, OneShot());
  const VoiceHandle second = audio.Play(clip, OneShot());
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_NE(first.channel, second.channel);
  EXPECT_TRUE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_EQ(audio.PlayingCount(), 2);
  // Advance is never called here: the voices end because the device has played their 0.2 s, well
  // inside the 2 s limit.
  EXPECT_TRUE(WaitFor([&] { return audio.PlayingCount() == 0; }));
}

TEST_F(DummyDeviceTest, LoopKeepsPlayingPastItsLengthUntilStopped) {
  const VoiceHandle loop = audio.Play(Tone(0.02), Looping());
  // 120 ms is six times the clip's 20 ms.
  SDL_Delay(120);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(DummyDeviceTest, FullChannelsCutTheOldestOneShotButNeverALoop) {
  const auto clip = Tone(5.0);
  // The loop is started first, which makes it the oldest voice of all. With `oldest`, `middle` and
  // `newest` it fills the four channels, so `extra` has to skip the loop and take the channel of
  // `oldest`. Those two handles then share a channel number, and still only `extra` may read as
  // playing: a handle has to identify the voice, not just the channel.
  const VoiceHandle loop = audio.Play(clip, Looping());
  const VoiceHandle oldest = audio.Play(clip, OneShot());
  const VoiceHandle middle = audio.Play(clip, OneShot());
  const VoiceHandle newest = audio.Play(clip, OneShot());
  const VoiceHandle extra = audio.Play(clip, OneShot());
  ASSERT_FALSE(extra.IsEmpty());
  EXPECT_EQ(extra.channel, oldest.channel);
  EXPECT_FALSE(audio.IsPlaying(oldest)) << "a handle to a cut voice reads as stopped";
  for (VoiceHandle voice : {loop, middle, newest, extra}) EXPECT_TRUE(audio.IsPlaying(voice));

  audio.Stop(oldest);  // stale: the channel now plays `extra`
  EXPECT_TRUE(audio.IsPlaying(extra));
}

TEST_F(DummyDeviceTest, ChannelsFullOfLoopsRefuseANewSound) {
  const auto clip = Tone(0.1);
  // Takes the channel count from the system, so that every channel holds a loop and there is no
  // one-shot to cut.
  for (int i = 0; i < audio.ChannelCount(); ++i) ASSERT_FALSE(audio.Play(clip, Looping()).IsEmpty());
  LogCapture log;
  EXPECT_TRUE(audio.Play(clip, OneShot()).IsEmpty());
  EXPECT_TRUE(log.Contains("[Warning] audio: all 4 channels hold looping sounds; tone is not played"));
}

TEST_F(DummyDeviceTest, MuteSwitchesSilenceTheirOwnBus) {
  // At most four voices are held here, the two loops and the two accepted one-shots, so each
  // refusal comes from the mute switch and not from a lack of channels.
  const auto clip = Tone(1.0);
  const VoiceHandle music = audio.Play(clip, Looping(AudioBus::Music));
  const VoiceHandle loop = audio.Play(clip, Looping(AudioBus::Sound));
  audio.SetMuted(AudioBus::Sound, true);
  EXPECT_TRUE(audio.IsMuted(AudioBus::Sound));
  EXPECT_FALSE(audio.IsMuted(AudioBus::Music));
  EXPECT_TRUE(audio.Play(clip, OneShot()).IsEmpty()) << "a muted one-shot takes no channel";
  EXPECT_TRUE(audio.IsPlaying(loop)) << "a muted loop runs on silently";
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.SetMuted(AudioBus::Sound, false);
  EXPECT_FALSE(audio.Play(clip, OneShot()).IsEmpty());
  // The same check the other way round: music one-shots are now refused while the unmuted Sound
  // bus accepts one.
  audio.SetMuted(AudioBus::Music, true);
  PlayParams musicShot = OneShot();
  musicShot.bus = AudioBus::Music;
  EXPECT_TRUE(audio.Play(clip, musicShot).IsEmpty());
  EXPECT_FALSE(audio.Play(clip, OneShot()).IsEmpty());
}

TEST_F(DummyDeviceTest, PausedVoicesHoldTheirPlace) {
  const auto clip = Tone(0.2);
  const VoiceHandle voice = audio.Play(clip, OneShot());
  audio.SetPaused(true);
  // A sound started during the pause must be held too, not only those already playing.
  const VoiceHandle startedWhilePaused = audio.Play(clip, OneShot());
  // 350 ms is longer than the 200 ms clip, so both voices would have ended had the pause not held
  // them.
  SDL_Delay(350);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_TRUE(audio.IsPlaying(startedWhilePaused));
  audio.SetPaused(false);
  EXPECT_TRUE(WaitFor([&] { return audio.PlayingCount() == 0; }));
}

TEST_F(DummyDeviceTest, FadeOutEndsTheVoiceAfterItsGameTime) {
  const VoiceHandle music = audio.Play(Tone(0.5), Looping(AudioBus::Music));
  // Stop with a fade leaves the voice playing. Only Advance uses up the fade: 0.3 s is short of
  // 0.5 s, and 0.3 + 0.25 = 0.55 s is past it. The clip loops, so it cannot end by itself in
  // between.
  audio.Stop(music, 0.5f);
  audio.Advance(0.3);
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.Advance(0.25);
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_EQ(audio.PlayingCount(), 0);
}

// Same WAV bytes as Tone, but opened as a stream, which sends the clip to the music stream instead
// of a channel.
std::shared_ptr<const AudioClip> Stream(double seconds, const char* name = "music") {
  return AudioClip::StreamFromBytes(ToneWav(seconds), name);
}

// What the mixer's music stream is told, 0..128.
int StreamVolume() { return Mix_VolumeMusic(-1); }

TEST_F(DummyDeviceTest, AStreamedLoopPlaysOnTheMusicStreamWithFadesMuteAndPause) {
  PlayParams music = Looping(AudioBus::Music);
  music.fadeInSeconds = 1.0f;
  // Half volume makes the full level 64 of 128. The one-second fade therefore reads 0 at the
  // start, 32 after 0.5 s and 64 after 1 s.
  music.volume = 0.5f;
  const VoiceHandle voice = audio.Play(Stream(0.05), music);
  ASSERT_FALSE(voice.IsEmpty());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(StreamVolume(), 0) << "the fade starts from silence";
  audio.Advance(0.5);
  EXPECT_EQ(StreamVolume(), 32);
  audio.Advance(0.5);
  EXPECT_EQ(StreamVolume(), 64);
  SDL_Delay(150);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "loops past its length";

  audio.SetMuted(AudioBus::Music, true);
  EXPECT_EQ(StreamVolume(), 0);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "muted music runs on silently";
  // Switching the other bus while music is muted must not upset the stream's level, which has to
  // come back as 64.
  audio.SetMuted(AudioBus::Sound, false);
  audio.SetMuted(AudioBus::Music, false);
  EXPECT_EQ(StreamVolume(), 64);

  audio.SetPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.SetPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);

  audio.Stop(voice, 0.5f);
  // Halfway through the 0.5 s fade-out the level is half of 64. The next step brings the total to
  // 0.55 s, past the end.
  audio.Advance(0.25);
  EXPECT_EQ(StreamVolume(), 32);
  audio.Advance(0.3);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "the stream is halted once faded out";
}

TEST_F(DummyDeviceTest, AStreamedClipPlaysOnceAndEndsWithItsLength) {
  // Neither loop nor oneShot is set, so this is a plain voice that plays through once.
  const VoiceHandle voice = audio.Play(Stream(0.1), PlayParams{.bus = AudioBus::Music});
  ASSERT_FALSE(voice.IsEmpty());
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(voice); }));
  EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(DummyDeviceTest, ANewStreamTakesOverTheStreamAndLeavesTheChannelsAlone) {
  const auto effect = Tone(5.0);
  // The loop sits on a channel, to show that streams and channels are given out separately.
  const VoiceHandle loop = audio.Play(effect, Looping());
  const VoiceHandle first = audio.Play(Stream(5.0, "first"), Looping(AudioBus::Music));
  const VoiceHandle second = audio.Play(Stream(5.0, "second"), Looping(AudioBus::Music));
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_FALSE(audio.IsPlaying(first)) << "the mixer has a single music stream";
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(first);  // stale: must not halt the stream `second` plays on
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.Stop(loop);
  EXPECT_TRUE(audio.IsPlaying(second)) << "stopping a channel leaves the stream";
  audio.StopAll();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// No mixer at all: every voice is timed by the audio clock alone.
TEST(SilentAudio, VoicesFollowTheClock) {
  // With no device there is nothing to wait for: the test never sleeps, and real time has no part
  // in the results.
  AudioSystem audio{AudioOptions{.openDevice = false, .channels = 2}};
  const auto clip = Tone(0.25);
  PlayParams fadeIn = Looping();
  fadeIn.fadeInSeconds = 1.0f;
  const VoiceHandle shot = audio.Play(clip, OneShot());
  const VoiceHandle loop = audio.Play(clip, fadeIn);
  // The one-shot lasts 0.25 s: it still plays at 0.2 s and has ended at 0.3 s.
  audio.Advance(0.2);
  EXPECT_TRUE(audio.IsPlaying(shot));
  audio.Advance(0.1);
  EXPECT_FALSE(audio.IsPlaying(shot));
  audio.Advance(10.0);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop, 0.1f);
  audio.Advance(0.1);
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_EQ(audio.PlayingCount(), 0);

  // A streamed clip is timed by its length as well, with the same 0.25 s passed in the same two
  // steps.
  const VoiceHandle stream = audio.Play(Stream(0.25), PlayParams{.bus = AudioBus::Music});
  audio.Advance(0.2);
  EXPECT_TRUE(audio.IsPlaying(stream));
  audio.Advance(0.1);
  EXPECT_FALSE(audio.IsPlaying(stream));
}

}  // namespace
}  // namespace pigmenta
