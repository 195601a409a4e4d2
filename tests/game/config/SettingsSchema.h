#pragma once
// The members each settings record (and the language table record) may carry in a file, with
// the kind of value each one takes. Kept here by hand, apart from the game's own reflection,
// so that a member misspelt in a file and a field renamed in code are both caught.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace pigmenta {

/// Problems found when `value` is read as the record named `record` ("GeneralSettings",
/// "LocaleData", ...): members that match no field, values of the wrong kind, colours that
/// do not parse. Each problem names the member's path. Empty when the value fits.
std::vector<std::string> CheckSettingsRecord(const nlohmann::json& value, const std::string& record);

}  // namespace pigmenta
