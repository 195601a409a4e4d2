#pragma once
// TextLabel: mixed into a component that shows one text (the UI's text label), so code that
// only reads or replaces the text (localisation, counters) needs nothing else of it. Found
// on an object with GetComponent<TextLabel>().

#include <string>
#include <string_view>

namespace pigmenta {

class TextLabel {
 public:
  virtual ~TextLabel() = default;
  /// The text shown, UTF-8.
  virtual const std::string& GetText() const = 0;
  /// Replaces the text (UTF-8); the label lays itself out again before it is next drawn.
  virtual void SetText(std::string_view text) = 0;
};

}  // namespace pigmenta
