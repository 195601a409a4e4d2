#pragma once
// SoundLibrary: every game sound's clips, decoded, and the background music, streamed, from a
// content bundle as its sound manifest ("sounds/sounds.json") lists them:
//
//   {"Sounds": [{"Type": "UI_CLICK", "Volume": 0.55, "Loop": false,
//                "Variants": ["UI_CLICK_1.wav", "UI_CLICK_2.wav"]}, ...],
//    "Music":  [{"Name": "BG_MUSIC", "File": "BG_MUSIC.ogg", "Volume": 0.45, "Loop": true}]}
//
// Loading never fails as a whole: a missing bundle or manifest, an unknown type, a file that
// is missing or does not decode each log a line and leave only what they touch silent.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "services/SoundType.h"

namespace pigmenta {

class ContentBundles;

/// The variants of one sound type and the volume they play at.
struct SoundClips {
  /// Never holds nullptr once loaded from a bundle (clips that fail are left out).
  std::vector<std::shared_ptr<const AudioClip>> Clips;
  /// 0..1, multiplied into every play of these clips.
  float Volume = 1.0f;
  /// The manifest marks the sound as made to repeat seamlessly.
  bool Loop = false;
};

struct SoundLibrary {
  /// Indexed by SoundType value; empty for a type the manifest does not list.
  std::array<std::optional<SoundClips>, kSoundTypeCount> Sounds;
  /// The first music the manifest lists; nullptr when there is none or it failed.
  std::shared_ptr<const AudioClip> Music;
  float MusicVolume = 1.0f;  // 0..1
  bool MusicLoop = true;

  /// Reads `bundle`'s sound manifest and decodes every clip it lists.
  static SoundLibrary Load(ContentBundles& bundles, std::string_view bundle);

  /// The number of clips loaded over every type (the music not counted).
  size_t ClipCount() const;
};

}  // namespace pigmenta
