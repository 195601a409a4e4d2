#pragma once
// The publisher's privacy policy page, opened in the browser from the terms and settings
// panels. Its address is the general settings' "PrivacyPolicyUrl"; only https addresses
// are ever handed to the platform's LinkOpener.
#include <string>
#include <string_view>

namespace pigmenta {

class World;

/// The configured address ("" when the settings hold none).
std::string PrivacyPolicyUrl();
/// The game's page in the app store ("StorePageUrl" of the general settings; "" when none).
std::string StorePageUrl();

/// Opens `url` through the world's LinkOpener when it is a plain https address; anything
/// else is refused with an error line. False when nothing was opened.
bool OpenHttpsLink(World& world, std::string_view url);

/// Opens the configured privacy policy page (see OpenHttpsLink).
bool OpenPrivacyPolicyPage(World& world);

}  // namespace pigmenta
