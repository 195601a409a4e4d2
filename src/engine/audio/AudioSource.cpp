/*
 * Turns play, stop and volume calls on one component into voices of the World's AudioSystem, and
 * keeps their handles. One handle is the main sound, replaced when Play runs again; the others are
 * one-shots, each kept with its own scale so a later volume change can recompute its level. The
 * system pointer is looked up by the first play that gets that far; until then volume changes,
 * stops and queries have no voice to act on.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

AudioSystem* AudioSource::System() {
  // Systems live as long as their World, and a component never outlives its World.
  if (!system_) system_ = GetWorld().GetSystem<AudioSystem>();
  return system_;
}

bool AudioSource::CanPlay(const char* what) {
  if (!IsActiveAndEnabled()) {
    LogWarning("{0} AudioSource is inactive; {1} is not played", GetGameObject().Path(), what);
    return false;
  }
  if (!System()) {
    if (!warnedNoSystem_) LogWarning("{0} AudioSource: no audio system; nothing plays", GetGameObject().Path());
    warnedNoSystem_ = true;
    return false;
  }
  return true;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioSystem* system = system_;  // nothing can be playing before the system was found
  if (!system) return;
  system->SetVoiceVolume(main_, volume_);
  // The stored scale has no upper limit and the system clamps the product: a scale of 3 plays at 1
  // with volume 0.5, and at 0.6 once the volume drops to 0.2.
  for (const OneShot& shot : oneShots_) system->SetVoiceVolume(shot.voice, volume_ * shot.volumeScale);
}

bool AudioSource::Play(float fadeInSeconds) {
  if (!clip_) {
    LogWarning("{0} AudioSource has no clip to play", GetGameObject().Path());
    return false;
  }
  if (!CanPlay(clip_->Name().c_str())) return false;
  AudioSystem& system = *System();
  // Ends the earlier main voice even while it fades out, so the clip restarts instead of
  // overlapping itself.
  system.Stop(main_);
  PlayParams params;
  params.bus = bus_;
  params.volume = volume_;
  params.loop = loop_;
  params.fadeInSeconds = fadeInSeconds;
  main_ = system.Play(clip_, params);
  return !main_.IsEmpty();
}

bool AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    LogWarning("{0} AudioSource: no clip for a one-shot", GetGameObject().Path());
    return false;
  }
  if (!CanPlay(clip->Name().c_str())) return false;
  AudioSystem& system = *System();
  // Forgets one-shots that have ended, so the list does not grow with each shot fired.
  std::erase_if(oneShots_, [&system](const OneShot& shot) { return !system.IsPlaying(shot.voice); });
  const float scale = std::max(volumeScale, 0.0f);
  PlayParams params;
  params.bus = bus_;
  params.volume = volume_ * scale;
  params.oneShot = true;
  const VoiceHandle voice = system.Play(std::move(clip), params);
  if (voice.IsEmpty()) return false;
  oneShots_.push_back({voice, scale});
  return true;
}

void AudioSource::Stop(float fadeOutSeconds) {
  AudioSystem* system = system_;
  if (!system) return;
  system->Stop(main_, fadeOutSeconds);
  for (const OneShot& shot : oneShots_) system->Stop(shot.voice, fadeOutSeconds);
  // During a fade the handles stay, so volume changes still reach the voices and a later Stop can
  // cut them short.
  if (fadeOutSeconds <= 0.0f) {
    main_ = {};
    oneShots_.clear();
  }
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* system = system_;
  if (!system) return false;
  if (system->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [system](const OneShot& shot) { return system->IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace pigmenta
