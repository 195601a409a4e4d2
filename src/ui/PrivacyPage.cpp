#include "ui/PrivacyPage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/BuiltinResources.h"
#include "platform/PlatformServices.h"

namespace pigmenta {
namespace {
constexpr std::string_view kScheme = "https://";

bool IsPlainHttps(std::string_view url) {
  if (!url.starts_with(kScheme) || url.size() == kScheme.size()) return false;
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') {
      return false;
    }
  }
  return true;
}
}  // namespace

namespace {
std::string GeneralSettingsString(std::string_view key) {
  const auto text = BuiltinResources::Find("GeneralSettingsJSON");
  if (!text) return {};
  const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (!settings.is_object()) return {};
  const auto it = settings.find(key);
  return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string PrivacyPolicyUrl() { return GeneralSettingsString("PrivacyPolicyUrl"); }

std::string StorePageUrl() { return GeneralSettingsString("StorePageUrl"); }

bool OpenHttpsLink(World& world, std::string_view url) {
  if (!IsPlainHttps(url)) {
    LogError("Link {0} is not an https address; not opened", url);
    return false;
  }
  LinkOpener* opener = world.Services().Get<LinkOpener>();
  if (!opener) {
    LogWarning("No link opener on this platform; {0} not opened", url);
    return false;
  }
  return opener->Open(std::string(url));
}

bool OpenPrivacyPolicyPage(World& world) { return OpenHttpsLink(world, PrivacyPolicyUrl()); }

}  // namespace pigmenta
