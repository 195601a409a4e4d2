/*
 * Looks up the configured web addresses and opens one in the platform's browser. The lookups share
 * GeneralSettingsString, and opening goes through OpenHttpsLink, which checks the address before
 * it asks for the LinkOpener.
 */
#include "ui/PrivacyPage.h"

#include <optional>

#include "config/ConfigManager.h"
#include "config/SettingsFile.h"
#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/PlatformServices.h"
#include "ui/GameRootAccess.h"

namespace pigmenta {
namespace {
constexpr std::string_view kScheme = "https://";

bool IsPlainHttps(std::string_view url) {
  // The match is case-sensitive, and the scheme alone, with nothing after it, is refused.
  if (!url.starts_with(kScheme) || url.size() == kScheme.size()) return false;
  for (const char c : url) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, so they pass;
    // spaces, control characters, quotes, backticks and backslashes do not.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') {
      return false;
    }
  }
  return true;
}
}  // namespace

namespace {
// The configuration's general settings once start-up has read them; before that (or without a
// registered configuration) the shipped file, read the same way.
std::string GeneralSettingsString(std::string GeneralSettings::*member) {
  if (const GeneralSettings* settings = GameGeneralSettings()) return settings->*member;
  std::optional<GeneralSettings> shipped;
  LoadSettingsFile(shipped, ConfigManager::kGeneralFile, BuiltinTextSource());
  // When loading leaves the optional empty the result is "", which OpenHttpsLink then refuses.
  return shipped ? (*shipped).*member : std::string();
}
}  // namespace

std::string PrivacyPolicyUrl() { return GeneralSettingsString(&GeneralSettings::PrivacyPolicyUrl); }

std::string StorePageUrl() { return GeneralSettingsString(&GeneralSettings::StorePageUrl); }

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
