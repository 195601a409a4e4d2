#include "state/ProfileScrambler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Base64.h"
#include "engine/core/BoundedJson.h"

namespace pigmenta {
namespace {

// The type of a resource as ToJson wrote it: a member name, or the integer of an undeclared
// value.
int32_t TypeNumber(const Json& type) {
  if (type.is_string()) {
    return static_cast<int32_t>(EnumFromName<ResType>(type.get_ref<const std::string&>()).value_or(ResType::GEMS));
  }
  return type.get<int32_t>();
}

// FNV-1a over the text: a flipped byte anywhere changes it. Not a secret, only a seal.
std::string Checksum(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return fmt::format("{0:016x}", hash);
}

bool HasMembers(const Json& object, std::initializer_list<const char*> members, std::string& missing) {
  if (!object.is_object()) {
    missing = "an object";
    return false;
  }
  for (const char* member : members) {
    if (!object.contains(member)) {
      missing = member;
      return false;
    }
  }
  return true;
}

// Every member the writer writes must be there: a damaged member name must not read as a
// default (a level of 0, an empty wallet) that the next save would make permanent.
bool HasEveryMember(const Json& json, std::string& missing) {
  if (!HasMembers(json, {"CurrentLevel", "TotalLevel", "Inventory", "NeedTutor"}, missing)) return false;
  if (!json["Inventory"].is_array()) {
    missing = "Inventory as a list";
    return false;
  }
  for (const Json& resource : json["Inventory"]) {
    if (!HasMembers(resource, {"Type", "Amount"}, missing)) return false;
    if (!HasMembers(resource["Amount"], {"I1", "I2"}, missing)) return false;
  }
  return true;
}

}  // namespace

std::string ProfileScrambler::ToText(const UserProfile& profile) {
  Json json = ToJson(profile);
  // The stored form keeps a resource's type as its integer, whatever names the reflection
  // writes for other data.
  for (Json& resource : json["Inventory"]) resource["Type"] = TypeNumber(resource["Type"]);
  json[kChecksumMember] = Checksum(json.dump());
  return json.dump();
}

std::optional<UserProfile> ProfileScrambler::FromText(std::string_view text, std::string& failure) {
  // The reader's reason names a position, never the bytes: after a wrong key those carry
  // key bytes.
  std::string reason;
  std::optional<Json> parsed = ReadJson(text, JsonLimits::Record(), reason);
  if (!parsed) {
    failure = fmt::format("the stored profile is not JSON text ({0})", reason);
    return std::nullopt;
  }
  Json& json = *parsed;
  // Profiles written before the seal have none and still load; one that has it must match.
  if (json.is_object() && json.contains(kChecksumMember)) {
    const Json seal = json[kChecksumMember];
    json.erase(kChecksumMember);
    if (!seal.is_string() || seal.get_ref<const std::string&>() != Checksum(json.dump())) {
      failure = "the stored profile does not match its checksum";
      return std::nullopt;
    }
  }
  std::string missing;
  if (!HasEveryMember(json, missing)) {
    failure = json.is_object() ? fmt::format("the stored profile lacks {0}", missing)
                               : fmt::format("the stored profile is a {0}, not an object", json.type_name());
    return std::nullopt;
  }
  UserProfile profile;
  const TypeInfo& info = TypeInfoOf<UserProfile>();
  ReadContext context(info.Name(), "stored profile");
  if (!info.Read(&profile, json, context) || context.WarningCount() > 0) {
    failure = json.is_object() ? fmt::format("the stored profile has {0} unreadable values", context.WarningCount())
                               : fmt::format("the stored profile is a {0}, not an object", json.type_name());
    return std::nullopt;
  }
  if (profile.CurrentLevel <= 0) {
    failure = fmt::format("the stored profile's CurrentLevel is {0}", profile.CurrentLevel);
    return std::nullopt;
  }
  for (Resource& resource : profile.Inventory) resource.ClampRess();
  return profile;
}

std::string ProfileScrambler::Xor(std::string_view bytes, std::string_view key) {
  PG_ASSERT(!key.empty());
  std::string out(bytes);
  if (key.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
  return out;
}

std::string ProfileScrambler::Scramble(const UserProfile& profile, std::string_view key) {
  return EncodeBase64(Xor(ToText(profile), key));
}

std::optional<UserProfile> ProfileScrambler::Unscramble(std::string_view stored, std::string_view key,
                                                        std::string& failure) {
  const std::optional<std::string> bytes = DecodeBase64(stored);
  if (!bytes) {
    failure = "the stored profile is not Base64 text";
    return std::nullopt;
  }
  return FromText(Xor(*bytes, key), failure);
}

}  // namespace pigmenta
