/*
 * Turns a bundle's sound manifest into clips ready to play. Load reads the JSON into the manifest
 * structs, then LoadSound fills the slot of each entry's type, getting its files through LoadClip.
 * Types left without an entry are reported, and the first music entry is opened as a stream. A
 * failure is logged and skipped, so the caller gets a library back even when it is empty.
 */
#include "services/SoundLibrary.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {
namespace {

// The manifest as written; types stay strings here so that an unknown one is reported by
// name instead of silently reading as the enum's first member.
struct ManifestSound {
  std::string Type;
  float Volume = 1.0f;
  bool Loop = false;
  std::vector<std::string> Variants;
};
PG_REFLECT(ManifestSound, PG_FIELD(Type), PG_FIELD(Volume), PG_FIELD(Loop), PG_FIELD(Variants))

struct ManifestMusic {
  // Used only to name the entry in a volume warning; File decides what is loaded.
  std::string Name;
  std::string File;
  float Volume = 1.0f;
  bool Loop = true;
};
PG_REFLECT(ManifestMusic, PG_FIELD(Name), PG_FIELD(File), PG_FIELD(Volume), PG_FIELD(Loop))

struct SoundManifest {
  std::vector<ManifestSound> Sounds;
  std::vector<ManifestMusic> Music;
};
PG_REFLECT(SoundManifest, PG_FIELD(Sounds), PG_FIELD(Music))

constexpr std::string_view kManifest = "sounds/sounds.json";

float CheckedVolume(float volume, std::string_view what) {
  if (volume >= 0.0f && volume <= 1.0f) return volume;
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  LogWarning("{0}: volume {1} of {2} is outside 0..1; {3} is used", kManifest, volume, what, clamped);
  return clamped;
}

// The effects are decoded whole: short, many at once, and started on the frame they are asked
// for. The music streams: decoded whole it would hold megabytes of PCM for the whole session.
enum class ClipLoad : uint8_t { Decoded, Streamed };

// One file of the manifest, ready to play; nullptr (with the line saying why) when it cannot be.
std::shared_ptr<const AudioClip> LoadClip(ContentBundles& bundles, std::string_view bundle, std::string_view file,
                                          ClipLoad load = ClipLoad::Decoded) {
  const std::optional<std::string> name = AssetNameFromFile(AssetKind::Sound, file);
  if (!name) {
    LogWarning("{0}: \"{1}\" is not a sound file name (letters, digits, '_', '-', '.', ending .wav or .ogg); skipped",
               kManifest, file);
    return nullptr;
  }
  const std::optional<std::string> bytes = bundles.ReadAsset(bundle, AssetKind::Sound, *name);
  if (!bytes) return nullptr;
  // The view only borrows the local string's bytes, which are gone when this function returns, so
  // a clip must not rely on them afterwards.
  const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  return load == ClipLoad::Streamed ? AudioClip::StreamFromBytes(view, *name) : AudioClip::FromBytes(view, *name);
}

void LoadSound(ContentBundles& bundles, std::string_view bundle, const ManifestSound& entry, SoundLibrary& library) {
  // NONE is a valid name but not a playable sound, so it is refused here, before the value is used
  // as an index.
  const std::optional<SoundType> type = EnumFromName<SoundType>(entry.Type);
  if (!type || *type == SoundType::NONE) {
    LogWarning("{0}: unknown sound type \"{1}\"; its entry is skipped", kManifest, entry.Type);
    return;
  }
  std::optional<SoundClips>& slot = library.Sounds[static_cast<size_t>(*type)];
  if (slot) {
    LogWarning("{0}: {1} is listed twice; the first entry is kept", kManifest, entry.Type);
    return;
  }
  // The slot is filled before any file is read. A type whose files all fail therefore still counts
  // as listed: it gets the warning below, not the "no entry" one in Load, and a second entry for
  // it is refused as a duplicate.
  SoundClips& clips = slot.emplace();
  clips.Volume = CheckedVolume(entry.Volume, entry.Type);
  clips.Loop = entry.Loop;
  for (const std::string& file : entry.Variants) {
    if (auto clip = LoadClip(bundles, bundle, file)) clips.Clips.push_back(std::move(clip));
  }
  if (clips.Clips.empty()) LogWarning("{0}: no clip of {1} could be loaded; it stays silent", kManifest, entry.Type);
}

}  // namespace

SoundLibrary SoundLibrary::Load(ContentBundles& bundles, std::string_view bundle) {
  SoundLibrary library;
  const std::optional<nlohmann::json> json = bundles.ReadManifest(bundle, AssetKind::Sound);
  if (!json) return library;  // ReadManifest said why
  SoundManifest manifest;
  if (!FromJson(*json, manifest, kManifest)) {
    LogError("{0} in bundle {1} is not a JSON object; every sound stays silent", kManifest, bundle);
    return library;
  }
  for (const ManifestSound& entry : manifest.Sounds) LoadSound(bundles, bundle, entry, library);
  // The index is the SoundType value, the same one LoadSound used to choose the slot.
  for (size_t i = 0; i < kSoundTypeCount; ++i) {
    if (!library.Sounds[i]) {
      LogWarning("{0}: no entry for {1}; it stays silent", kManifest, EnumName(static_cast<SoundType>(i)));
    }
  }
  if (!manifest.Music.empty()) {
    // Music entries after the first are ignored without a log line.
    const ManifestMusic& music = manifest.Music.front();
    library.Music = LoadClip(bundles, bundle, music.File, ClipLoad::Streamed);
    library.MusicVolume = CheckedVolume(music.Volume, music.Name);
    library.MusicLoop = music.Loop;
  } else {
    LogWarning("{0}: no music is listed; the background stays silent", kManifest);
  }
  return library;
}

// Unlisted types add nothing: one type with two variants, one with three and the rest empty give
// 5.
size_t SoundLibrary::ClipCount() const {
  size_t count = 0;
  for (const std::optional<SoundClips>& sound : Sounds) count += sound ? sound->Clips.size() : 0;
  return count;
}

}  // namespace pigmenta
