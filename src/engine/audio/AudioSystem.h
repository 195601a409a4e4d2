#pragma once
// AudioSystem: the audio device (SDL2_mixer) and its channels, shared by every AudioSource.
//
// Device: the platform's default output, or, headless or when no output opens, SDL's
// dummy driver: silent, but every sound starts, reports playing for its length and ends
// as it would on a speaker. Without even that (AudioOptions::openDevice false) sounds are
// timed by the frame clock alone, so the game behaves the same with no audio at all.
//
// Voices: each sound plays on one of a fixed set of channels (32 by default). A one-shot
// takes a free channel and overlaps whatever plays; when every channel is busy the
// oldest one-shot is cut for the new one. Looping and Play()ed sounds are never cut.
// A streamed clip (the music) holds a channel's place too, but sounds on the mixer's one
// music stream: starting another streamed clip ends the one before.
// A VoiceHandle names one voice; it carries a generation, so a handle kept after its
// voice ended (and its channel went to another sound) reads as not playing and stopping
// it does nothing.
//
// Buses: sounds and music have their own volume and mute switch (the game persists the
// switches). Muting keeps sounds running silently, so an unmuted loop or music carries
// on where it is; a one-shot started while its bus is muted is dropped instead.
//
// Time: fades and silent voices follow game time (OnFrameBegin advances the clock by the
// frame's game step), and the device is paused while the app is in the background.
// One AudioSystem at a time; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/EngineSystem.h"

namespace pigmenta {

enum class AudioBus : uint8_t { Sound, Music };

struct AudioOptions {
  bool headless = false;    // use the dummy driver (silent, real-time playback)
  bool openDevice = true;   // false: no mixer at all; voices are timed by the frame clock
  int channels = 32;
  int frequency = 48000;    // Hz; the device may choose another
};

/// Names one playing sound (see AudioSystem). The default handle names nothing.
struct VoiceHandle {
  int channel = -1;
  uint32_t generation = 0;
  bool IsEmpty() const { return channel < 0; }
};

struct PlayParams {
  AudioBus bus = AudioBus::Sound;
  float volume = 1.0f;         // 0..1, scaled by the bus volume
  bool loop = false;
  bool oneShot = false;        // may be cut for a newer sound when every channel is busy
  float fadeInSeconds = 0.0f;  // game seconds from silence to `volume`
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(const AudioOptions& options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// A mixer device is open (a real output or the dummy driver).
  bool HasDevice() const { return device_; }
  /// The SDL audio driver in use ("pulseaudio", "dummy", ...), or "none".
  const std::string& DriverName() const { return driver_; }
  int ChannelCount() const { return static_cast<int>(voices_.size()); }

  /// Starts a clip on a channel; an empty handle when it cannot (no clip, a one-shot on a
  /// muted bus, every channel busy with sounds that are never cut).
  VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params);
  /// Stops the voice, at once or fading out over game seconds; a stale handle does nothing.
  void Stop(VoiceHandle voice, float fadeOutSeconds = 0.0f);
  void StopAll();
  /// True while the voice sounds (also while paused, muted or fading out).
  bool IsPlaying(VoiceHandle voice) const;
  /// Changes a playing voice's own volume (0..1).
  void SetVoiceVolume(VoiceHandle voice, float volume);
  /// Voices playing now, over every channel.
  int PlayingCount() const;

  void SetMuted(AudioBus bus, bool muted);
  bool IsMuted(AudioBus bus) const { return buses_[Index(bus)].muted; }
  /// The bus's volume, 0..1, multiplying every voice on it.
  void SetBusVolume(AudioBus bus, float volume);
  float BusVolume(AudioBus bus) const { return buses_[Index(bus)].volume; }

  /// Pauses or resumes every voice (the World's pause does this each frame).
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  /// Advances the audio clock by game seconds: fades move on, finished voices free their
  /// channels. OnFrameBegin calls it with the frame's game step.
  void Advance(double seconds);

  void OnFrameBegin(World& world) override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    uint32_t generation = 0;
    uint64_t order = 0;         // start order: the lowest is the oldest
    double startTime = 0.0;
    float volume = 1.0f;
    AudioBus bus = AudioBus::Sound;
    bool loop = false;
    bool oneShot = false;
    bool audible = false;       // really on the mixer (not a silent timed voice)
    bool streamed = false;      // on the mixer's music stream instead of its channel
    float fadeFrom = 1.0f;
    float fadeTo = 1.0f;
    double fadeStart = 0.0;
    double fadeLength = 0.0;
    bool stopAfterFade = false;
    int appliedVolume = -1;     // what the mixer channel was last told (0..128)
  };
  struct Bus {
    float volume = 1.0f;
    bool muted = false;
  };

  static size_t Index(AudioBus bus) { return static_cast<size_t>(bus); }
  bool OpenDevice(const AudioOptions& options);
  const Voice* Find(VoiceHandle handle) const;
  Voice* Find(VoiceHandle handle);
  bool Finished(int channel) const;
  int TakeChannel();
  bool Start(int channel, bool loop);
  void Release(int channel);
  float FadeFactor(const Voice& voice) const;
  void ApplyVolume(int channel);
  void ApplyAllVolumes();

  std::vector<Voice> voices_;
  Bus buses_[2];
  std::string driver_ = "none";
  double clock_ = 0.0;
  uint64_t nextOrder_ = 0;
  uint32_t nextGeneration_ = 0;
  int streamChannel_ = -1;  // the voice sounding on the music stream, if any
  bool device_ = false;
  bool paused_ = false;
};

}  // namespace pigmenta
