#pragma once
// ProfileScrambler: the stored form of the player profile. The profile's JSON text (its
// reflected fields; a resource's Type as its integer) is combined byte by byte with the key
// text by exclusive-or, the key repeating, and written as standard padded Base64. Reading
// reverses the steps; the XOR is its own inverse.
//
// The text carries a checksum of itself (member "Check"), so a damaged byte that still
// parses is caught; a profile written before the checksum existed has none and still reads.
// Every member the writer writes is required (a damaged member name must not read as 0 or
// an empty wallet), and a CurrentLevel of 0 or less is unreadable.
//
// This only keeps casual eyes and editors off the profile; it is not encryption.

#include <optional>
#include <string>
#include <string_view>

#include "state/UserProfile.h"

namespace pigmenta {

class ProfileScrambler {
 public:
  /// The member of the JSON text that holds the checksum of the rest.
  static constexpr const char* kChecksumMember = "Check";

  /// The profile's JSON text.
  static std::string ToText(const UserProfile& profile);
  /// The profile in JSON `text`; nothing, with the reason in `failure`, when `text` is not
  /// JSON, not an object, fails its checksum, lacks a member, holds a member of the wrong
  /// type (the reflection reader's warning lines say which) or a CurrentLevel of 0 or less.
  /// Amounts read back are clamped into 0..bound.
  static std::optional<UserProfile> FromText(std::string_view text, std::string& failure);

  /// Each byte of `bytes` XOR the key byte at the same position, the key repeating.
  /// `key` must not be empty.
  static std::string Xor(std::string_view bytes, std::string_view key);

  /// The stored form of `profile` under `key`.
  static std::string Scramble(const UserProfile& profile, std::string_view key);
  /// The profile stored as `stored` under `key`; nothing, with the reason in `failure`,
  /// when the Base64 is bad, the key does not match or the JSON does not read.
  static std::optional<UserProfile> Unscramble(std::string_view stored, std::string_view key, std::string& failure);
};

}  // namespace pigmenta
