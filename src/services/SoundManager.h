#pragma once
// SoundManager: plays every game sound by its SoundType, keeps the effects and the music
// switchable (persisted in the preferences as "SOUND_VOLUME" and "BG_MUSIC_VOLUME", 1 on,
// 0 off) and throttles repeats: a type does not play again until its repeat delay has
// passed since it last played.
//
// It is a component of the game root, which registers it in the world's services; callers
// ask the services (or SoundManager::OfGame()) and do nothing when that is empty. Until Init() every play request is refused.
//
// Repeat delays are measured in game seconds since start, a clock that does not restart with
// a scene: the table outlives the boot scene, and times since the last scene load would keep
// every sound played during boot silent for seconds after "InGame" loads.
//
// Refused requests return false and do nothing. Missing sources, clips or content are
// refusals, never errors; what is missing at Init is reported there, once.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "services/SoundHistory.h"
#include "services/SoundLibrary.h"
#include "services/SoundType.h"

namespace pigmenta {

class SoundManager final : public Component {
  PG_COMPONENT(SoundManager)

 public:
  static constexpr std::string_view kSoundVolumeKey = "SOUND_VOLUME";
  static constexpr std::string_view kMusicVolumeKey = "BG_MUSIC_VOLUME";
  /// The content bundle whose sound manifest Init loads.
  static constexpr std::string_view kSoundBundle = "general";
  /// Game seconds over which the music rises from silence when it starts.
  static constexpr float kMusicFadeInSeconds = 0.5f;

  /// The running world's registered sound manager; nullptr when there is none (no game root).
  static SoundManager* OfGame();

  /// Background music (Music bus). Init creates a child source for each one left empty.
  Ref<AudioSource> BGSource;
  /// One-shot effects.
  Ref<AudioSource> SFXSource;
  /// The single looped effect.
  Ref<AudioSource> SFXLoopSource;

  // The variants of each sound. Init fills every array still empty from the bundle's sound
  // manifest; arrays given before Init (by code or tests) are kept as they are.
  SoundClips SUIClick;
  SoundClips SCatapultLaunch;
  SoundClips SCatapultDrag;
  SoundClips SLevelAppear;
  SoundClips SLevelDisappear;
  SoundClips SLevelStart;
  SoundClips SShurikenLaunch;
  SoundClips SVFXBounce;
  SoundClips SVFXColdExplosion;
  SoundClips SVFXHotExplosion;
  SoundClips VFXPieceExplFew;
  SoundClips VFXPieceExplMany;
  SoundClips VFXDebrisWhoosh;
  SoundClips VFXRays;
  SoundClips Buy;
  SoundClips VFXGlue;
  SoundClips VFXPortal;
  SoundClips VFXSpawnC4;
  SoundClips VFXBonus;
  SoundClips ShowUI;
  SoundClips ResAdded;
  SoundClips BombLoop;
  SoundClips SUIExclamationVoice;

  /// Each type's clip array (pointing at the fields above); none until Init.
  std::optional<std::map<SoundType, const SoundClips*>> TypeClipTable;
  /// When each type last played, in game seconds since start; none until Init.
  std::optional<std::map<SoundType, double>> SoundDelayTable;
  /// Effects are off: every play request is refused.
  bool IsMuted = false;
  /// Music is off.
  bool IsBGMuted = false;
  /// Seconds; repeat delay of every type but the piece explosions (0 or less: the clip's length).
  float GlobalSoundDelayValue = 0.2f;
  /// Seconds; repeat delay of VFX_PIECE_EXPL_FEW and VFX_PIECE_EXPL_MANY.
  float VfxDebrisSoundDelayValue = 0.5f;
  /// How many requesters hold the current loop.
  int32_t NumBeforeStopLoopSound = 0;
  /// The looped type playing, NONE when none is.
  SoundType CurrentLoopSound = SoundType::NONE;

  /// Raised for every sound that starts, with the clip chosen.
  Event<SoundType, const AudioClip&> OnSoundPlayedEvent;
  /// The latest sounds that started (loops included), for state dumps.
  const SoundHistory& History() const { return history_; }

  /// Set-up, once the player has accepted the terms: reads both switches, loads the clips,
  /// applies the volumes and starts or stops the music. Calling it again starts over with an
  /// empty delay table.
  void Init();

  /// Plays one variant of `Sound`: a random one when `Index` is below 0, else the one at
  /// `Index`. Looped sounds go on the loop source (use PlaySoundLoop, which counts holders).
  /// False when refused: effects off, no source, before Init, no such clip, or the type
  /// played less than its repeat delay ago.
  bool PlaySound(SoundType Sound, bool IsLoop = false, int32_t Index = -1);
  /// Holds the loop `Sound`: starts it, or counts one more holder when it already plays. A
  /// different type replaces the current loop and its count.
  void PlaySoundLoop(SoundType Sound);
  /// Releases one hold of the loop `Sound` (every hold when `IsForceAll`); the loop stops when
  /// none is left. Does nothing unless `Sound` is the current loop.
  void StopSoundLoop(SoundType Sound, bool IsForceAll = false);
  /// Plays `sound` (random variant) after `delay` game seconds, unless this component stops
  /// first.
  void PlaySoundWithDelay(SoundType sound, float delay);

  /// Toggles the effects and persists the choice (the settings panel; the pool's set-up).
  void MuteUISounds();
  /// Toggles the music and persists the choice.
  void MuteBG();
  /// Switches the effects on or off and persists it.
  void SetSoundOn(bool on);
  /// Switches the music on or off and persists it; music that already plays carries on.
  void SetMusicOn(bool on);

  /// The persisted effects switch (1 on, 0 off; 1 when never stored).
  int32_t SFCVolume() const;
  void SetSFCVolume(int32_t value);
  /// The persisted music switch (1 on, 0 off; 1 when never stored).
  int32_t BGMusicVolume() const;
  void SetBGMusicVolume(int32_t value);

  /// The clip array field of a type; nullptr for NONE or a value outside the enumeration.
  SoundClips* ClipArray(SoundType type);

  /// Going to the background silences every sound at once (the next frame may never come
  /// before the app is suspended); coming back resumes them where they were.
  void OnApplicationPause(bool paused) override;

 private:
  Routine DelayedPlay(SoundType sound, float delay);
  void EnsureSources();
  AudioSource* MakeSource(const char* name, AudioBus bus);
  void LoadClips();
  void ApplyEffectsVolume();
  void ApplyMusicVolume();
  void StartMusic();
  double RepeatDelay(SoundType type, const AudioClip& clip) const;
  int32_t ReadSwitch(std::string_view key, int32_t fallback) const;
  void WriteSwitch(std::string_view key, int32_t value, int32_t& fallback);

  SoundHistory history_;
  float musicVolume_ = 1.0f;  // the music's own volume from the manifest
  float loopVolume_ = 1.0f;   // the playing loop's own volume
  // The switches when the World has no preferences store (kept for the session only).
  int32_t soundSwitch_ = 1;
  int32_t musicSwitch_ = 1;
};

PG_REFLECT(SoundManager, PG_FIELD(BGSource), PG_FIELD(SFXSource), PG_FIELD(SFXLoopSource), PG_FIELD(IsMuted),
           PG_FIELD(IsBGMuted), PG_FIELD(GlobalSoundDelayValue), PG_FIELD(VfxDebrisSoundDelayValue),
           PG_FIELD(NumBeforeStopLoopSound), PG_FIELD(CurrentLoopSound))

}  // namespace pigmenta
