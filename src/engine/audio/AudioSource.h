#pragma once
// AudioSource: a component that plays clips through the World's AudioSystem.
//
// It has one main sound (Play / Stop: the clip set on it, looping or not, restarting
// when played again) and any number of overlapping one-shots (PlayOneShot: fire and
// forget, each on its own channel). A source on the Music bus is the background music:
// it follows the music volume and mute switch instead of the sounds'.
//
// Disabling the source, deactivating its object or destroying it stops everything it
// plays. With PlayOnAwake set it starts its clip each time it is enabled. Without an
// AudioSystem in the World nothing plays (one warning line per source).

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class AudioSource final : public Component {
  PG_COMPONENT(AudioSource)

 public:
  /// The main clip (shared with whoever else holds it). A new clip takes effect at the
  /// next Play; what plays now carries on.
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  /// 0..1; changes what this source is playing now, one-shots included.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  /// Whether the main clip repeats until stopped (read at Play).
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Sound or Music (read at each play).
  AudioBus Bus() const { return bus_; }
  void SetBus(AudioBus bus) { bus_ = bus; }
  /// Starts the clip whenever the source is enabled.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  /// (Re)starts the main clip from its beginning, rising from silence over `fadeInSeconds`
  /// of game time. False when nothing started (no clip, no audio system, not active).
  bool Play(float fadeInSeconds = 0.0f);
  /// Plays `clip` once at Volume() × volumeScale, overlapping everything else. False when
  /// it did not start (no clip, a muted bus, not active).
  bool PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot, at once or fading out over game seconds.
  void Stop(float fadeOutSeconds = 0.0f);
  /// The main clip or a one-shot is sounding.
  bool IsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceHandle voice;
    float volumeScale = 1.0f;
  };

  AudioSystem* System();
  bool CanPlay(const char* what);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  AudioBus bus_ = AudioBus::Sound;
  VoiceHandle main_;
  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;  // found at the first play
  bool warnedNoSystem_ = false;
};

}  // namespace pigmenta
