#include "state/ProfileScrambler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Base64.h"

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

}  // namespace

std::string ProfileScrambler::ToText(const UserProfile& profile) {
  Json json = ToJson(profile);
  // The stored form keeps a resource's type as its integer, whatever names the reflection
  // writes for other data.
  for (Json& resource : json["Inventory"]) resource["Type"] = TypeNumber(resource["Type"]);
  return json.dump();
}

std::optional<UserProfile> ProfileScrambler::FromText(std::string_view text, std::string& failure) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // Not error.what(): it quotes the bytes read, and after a wrong key those carry key bytes.
    failure = fmt::format("the stored profile is not JSON text (stops at byte {0})", error.byte);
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
