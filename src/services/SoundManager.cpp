/*
 * Plays the game's effects, one shared loop and the background music through three audio sources,
 * under two on/off switches kept in the preferences. Init reads the switches, makes the sources,
 * loads the clips and builds the type table before music may start; PlaySound refuses everything
 * until that table exists. One-shots and loops both pass through PlaySound, which enforces a pause
 * between plays of one type, while loops are also counted so that several holders can share one.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"

namespace pigmenta {
namespace {

// Which field holds each type's clips, in SoundType order (the fields themselves are
// declared in their own, historical order).
constexpr std::array<SoundClips SoundManager::*, kSoundTypeCount> kClipFields = {
    &SoundManager::SUIClick,          &SoundManager::SCatapultLaunch,   &SoundManager::SCatapultDrag,
    &SoundManager::SLevelAppear,      &SoundManager::SLevelDisappear,   &SoundManager::SShurikenLaunch,
    &SoundManager::SVFXBounce,        &SoundManager::SVFXColdExplosion, &SoundManager::SVFXHotExplosion,
    &SoundManager::VFXPieceExplFew,   &SoundManager::VFXPieceExplMany,  &SoundManager::VFXRays,
    &SoundManager::Buy,               &SoundManager::VFXGlue,           &SoundManager::VFXSpawnC4,
    &SoundManager::SLevelStart,       &SoundManager::VFXDebrisWhoosh,   &SoundManager::VFXPortal,
    &SoundManager::VFXBonus,          &SoundManager::ResAdded,          &SoundManager::ShowUI,
    &SoundManager::BombLoop,          &SoundManager::SUIExclamationVoice,
};

// A negative index draws a random variant, any other asks for exactly that one. With three clips,
// -1 gives one of 0 to 2, while 3 gives nullptr, as does an empty list.
std::shared_ptr<const AudioClip> ChooseClip(const SoundClips& clips, int32_t index, Random& random) {
  const auto count = static_cast<int32_t>(clips.Clips.size());
  if (index < 0) return count > 0 ? clips.Clips[static_cast<size_t>(random.Range(0, count))] : nullptr;
  return index < count ? clips.Clips[static_cast<size_t>(index)] : nullptr;
}

// Clamps because a plain cast could change the meaning: 4294967296 would be cut to 0 and read as
// off, while clamped to 2147483647 it stays on.
int32_t ToSwitch(int64_t stored) {
  return static_cast<int32_t>(std::clamp<int64_t>(stored, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Returns nullptr when there is no current world or it has no sound manager, so callers check the
// result.
SoundManager* SoundManager::OfGame() {
  return World::HasCurrent() ? World::Current().Services().Get<SoundManager>() : nullptr;
}

// A negative value turns into a huge index in the cast, so the one upper bound check catches it
// too.
SoundClips* SoundManager::ClipArray(SoundType type) {
  const auto index = static_cast<size_t>(type);
  if (type == SoundType::NONE || index >= kClipFields.size()) return nullptr;
  return &(this->*kClipFields[index]);
}

void SoundManager::Init() {
  SoundDelayTable.emplace();
  if (!GetWorld().Services().Get<Preferences>()) {
    LogWarning("{0} SoundManager: no preferences store; the sound switches last for this session only",
               GetGameObject().Path());
  }
  for (const std::string_view key : {kSoundVolumeKey, kMusicVolumeKey}) {
    const int32_t stored = ReadSwitch(key, 1);
    if (stored != 0 && stored != 1) {
      LogWarning("{0} holds {1}, which is neither 1 (on) nor 0 (off); read as {2}", key, stored,
                 stored > 0 ? "on" : "off");
    }
  }
  // Anything above 0 is on, as the toggles read it.
  IsMuted = SFCVolume() <= 0;
  IsBGMuted = BGMusicVolume() <= 0;
  // The sources come first because LoadClips puts the music clip on BGSource.
  EnsureSources();
  LoadClips();
  TypeClipTable.emplace();
  // The table points at the fields themselves, so clips changed in a field later are found without
  // rebuilding it.
  for (size_t i = 0; i < kClipFields.size(); ++i) (*TypeClipTable)[static_cast<SoundType>(i)] = &(this->*kClipFields[i]);
  ApplyEffectsVolume();
  ApplyMusicVolume();
  if (IsBGMuted) {
    if (AudioSource* music = BGSource.Get()) music->Stop();
  } else {
    StartMusic();
  }
}

// Only missing sources are made; one assigned beforehand is kept.
void SoundManager::EnsureSources() {
  if (!BGSource) BGSource = MakeSource("BGSource", AudioBus::Music);
  if (!SFXSource) SFXSource = MakeSource("SFXSource", AudioBus::Sound);
  if (!SFXLoopSource) SFXLoopSource = MakeSource("SFXLoopSource", AudioBus::Sound);
}

AudioSource* SoundManager::MakeSource(const char* name, AudioBus bus) {
  GameObject* object = GetWorld().CreateObject(name, &GetTransform());
  auto* source = object->AddComponent<AudioSource>();
  source->SetBus(bus);
  return source;
}

void SoundManager::LoadClips() {
  AudioSource* music = BGSource.Get();
  const bool needsMusic = music && !music->Clip();
  bool needsSounds = false;
  // One type without clips is enough to load the whole library, but fields that already have clips
  // keep them below.
  for (const auto field : kClipFields) needsSounds |= (this->*field).Clips.empty();
  if (!needsMusic && !needsSounds) return;

  ContentBundles* bundles = GetWorld().Services().Get<ContentBundles>();
  if (!bundles) {
    LogWarning("{0} SoundManager: no content bundles; sounds without clips stay silent", GetGameObject().Path());
    return;
  }
  SoundLibrary library = SoundLibrary::Load(*bundles, kSoundBundle);
  const size_t clipCount = library.ClipCount();  // before the clips move into their fields
  for (size_t i = 0; i < kClipFields.size(); ++i) {
    SoundClips& clips = this->*kClipFields[i];
    if (clips.Clips.empty() && library.Sounds[i]) clips = std::move(*library.Sounds[i]);
  }
  // needsMusic is true only when the source exists, so music needs no further null check here.
  if (needsMusic && library.Music) {
    music->SetClip(library.Music);
    music->SetLoop(library.MusicLoop);
    // Only remembered here; ApplyMusicVolume puts it on the source, and needs it again whenever
    // music is switched back on.
    musicVolume_ = library.MusicVolume;
  }
  LogInfo("SoundManager: {0} sound clips loaded from bundle {1}", clipCount, kSoundBundle);
}

// Returns true only when a source really started. A mute, a type without clips, an index out of
// range or a request too soon after the last gives false.
bool SoundManager::PlaySound(SoundType Sound, bool IsLoop, int32_t Index) {
  AudioSource* source = (IsLoop ? SFXLoopSource : SFXSource).Get();
  if (!source || IsMuted || !TypeClipTable) return false;
  const auto entry = TypeClipTable->find(Sound);
  if (entry == TypeClipTable->end() || !entry->second) return false;
  const SoundClips& clips = *entry->second;
  const std::shared_ptr<const AudioClip> clip = ChooseClip(clips, Index, GetWorld().Rng());
  if (!clip) return false;

  const double now = GetWorld().Time().gameTime;
  if (SoundDelayTable) {
    const auto last = SoundDelayTable->find(Sound);
    // With a last play at 10.0 and a delay of 0.5, a request at 10.5 is still refused and one at
    // 10.6 goes through. A refused request leaves the stored time alone, so it does not extend the
    // wait.
    if (last != SoundDelayTable->end() && last->second + RepeatDelay(Sound, *clip) >= now) return false;
    (*SoundDelayTable)[Sound] = now;
  } else {
    LogError("SoundManager Error! SoundDelayTable is nt initilized!");
  }

  bool started = false;
  if (IsLoop) {
    // Kept so that ApplyEffectsVolume can restore the loop's own level after a mute.
    loopVolume_ = clips.Volume;
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(loopVolume_);
    started = source->Play();
  } else {
    started = source->PlayOneShot(clip, clips.Volume);
  }
  if (started) {
    history_.Record(Sound, now);
    OnSoundPlayedEvent.Raise(Sound, *clip);
  }
  return started;
}

// The two debris types have their own setting. A setting of 0 or less falls back to the length of
// the clip about to play, so a clip of 0.8 seconds asks for a gap of 0.8.
double SoundManager::RepeatDelay(SoundType type, const AudioClip& clip) const {
  const bool debris = type == SoundType::VFX_PIECE_EXPL_FEW || type == SoundType::VFX_PIECE_EXPL_MANY;
  const double delay = debris ? VfxDebrisSoundDelayValue : GlobalSoundDelayValue;
  return delay > 0.0 ? delay : clip.Length();
}

// There is one loop at a time. Asking for the current one adds a holder; a different one that
// starts takes over the source with a count of 1, and later stops for the replaced sound are
// ignored. If PlaySound refuses, the current loop and its count stay as they were.
void SoundManager::PlaySoundLoop(SoundType Sound) {
  if (Sound == SoundType::NONE) return;
  if (Sound == CurrentLoopSound) {
    ++NumBeforeStopLoopSound;
    return;
  }
  if (PlaySound(Sound, true, -1)) {
    NumBeforeStopLoopSound = 1;
    CurrentLoopSound = Sound;
  }
}

void SoundManager::StopSoundLoop(SoundType Sound, bool IsForceAll) {
  if (Sound != CurrentLoopSound || Sound == SoundType::NONE) return;
  --NumBeforeStopLoopSound;
  // With two holders the first stop lowers the count to 1 and returns here, and the second ends
  // the loop. IsForceAll ends it whatever the count.
  if (NumBeforeStopLoopSound > 0 && !IsForceAll) return;
  NumBeforeStopLoopSound = 0;
  CurrentLoopSound = SoundType::NONE;
  loopVolume_ = 1.0f;
  if (AudioSource* loop = SFXLoopSource.Get()) {
    loop->Stop();
    loop->SetClip(nullptr);
  }
}

// The routine belongs to the manager, so it does not depend on the caller staying enabled.
void SoundManager::PlaySoundWithDelay(SoundType sound, float delay) { StartRoutine(DelayedPlay(sound, delay)); }

Routine SoundManager::DelayedPlay(SoundType sound, float delay) {
  co_await Seconds(delay);
  // The mute switch and the repeat delay are checked now, when the wait is over, not when the
  // sound was requested.
  PlaySound(sound, false, -1);
}

// A toggle despite its name: a stored 0 turns effects on, anything above 0 turns them off.
void SoundManager::MuteUISounds() { SetSoundOn(SFCVolume() <= 0); }

void SoundManager::MuteBG() { SetMusicOn(BGMusicVolume() <= 0); }

// Turning effects off sets a running loop's volume to 0 without stopping it, so it is heard again
// once they are back on.
void SoundManager::SetSoundOn(bool on) {
  SetSFCVolume(on ? 1 : 0);
  IsMuted = !on;
  ApplyEffectsVolume();
}

void SoundManager::SetMusicOn(bool on) {
  SetBGMusicVolume(on ? 1 : 0);
  IsBGMuted = !on;
  // The volume is set before StartMusic, so the fade-in does not begin on a source still at 0.
  ApplyMusicVolume();
  if (on) {
    StartMusic();
  } else if (AudioSource* music = BGSource.Get()) {
    music->Stop();
  }
}

void SoundManager::ApplyEffectsVolume() {
  const float volume = IsMuted ? 0.0f : 1.0f;
  if (AudioSource* sfx = SFXSource.Get()) sfx->SetVolume(volume);
  // A loop with volume 0.6 gets 0 while muted and 0.6 otherwise.
  if (AudioSource* loop = SFXLoopSource.Get()) loop->SetVolume(volume * loopVolume_);
  // Sounds the game plays on its own sources (templates) follow the same switch.
  if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->SetMuted(AudioBus::Sound, IsMuted);
}

void SoundManager::ApplyMusicVolume() {
  if (AudioSource* music = BGSource.Get()) music->SetVolume(IsBGMuted ? 0.0f : musicVolume_);
  if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->SetMuted(AudioBus::Music, IsBGMuted);
}

void SoundManager::StartMusic() {
  AudioSource* music = BGSource.Get();
  // Music already playing is left alone, so switching it on twice does not restart it.
  if (music && music->Clip() && !music->IsPlaying()) music->Play(kMusicFadeInSeconds);
}

int32_t SoundManager::SFCVolume() const { return ReadSwitch(kSoundVolumeKey, soundSwitch_); }
void SoundManager::SetSFCVolume(int32_t value) { WriteSwitch(kSoundVolumeKey, value, soundSwitch_); }
int32_t SoundManager::BGMusicVolume() const { return ReadSwitch(kMusicVolumeKey, musicSwitch_); }
void SoundManager::SetBGMusicVolume(int32_t value) { WriteSwitch(kMusicVolumeKey, value, musicSwitch_); }

// With a store, 1 is passed as the default, so a switch never saved reads as on. Without one, the
// caller's fallback is the answer.
int32_t SoundManager::ReadSwitch(std::string_view key, int32_t fallback) const {
  const Preferences* preferences = GetWorld().Services().Get<Preferences>();
  return preferences ? ToSwitch(preferences->GetInt(key, 1)) : fallback;
}

void SoundManager::WriteSwitch(std::string_view key, int32_t value, int32_t& fallback) {
  // Written even when a store exists; without one, this is the only place the switch is kept.
  fallback = value;
  if (Preferences* preferences = GetWorld().Services().Get<Preferences>()) preferences->SetInt(key, value);
}

void SoundManager::OnApplicationPause(bool paused) {
  // Pauses the audio system as a whole and leaves both switches as they are.
  if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->SetPaused(paused);
}

}  // namespace pigmenta
