#pragma once
// The texts panels show, looked up by localisation key ("SID_TERMS_TITLE") in the running
// world's LocaleManager. Without one (tests, sandbox scenes, the first frames of start-up)
// a key is shown as itself.
#include <string>
#include <string_view>

namespace pigmenta {

/// The current language's text of `sid`; `sid` itself when there is no table to ask.
std::string LocalizedText(std::string_view sid);

/// True for a text that is a localisation key rather than a text to show.
bool IsLocaleKey(std::string_view text);

}  // namespace pigmenta
