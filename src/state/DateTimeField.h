#pragma once
// FieldTraits for LocalDateTime: a saved record's date and time is the text
// "YYYY-MM-DDTHH:MM:SS" (to the second, so a record reads back exactly). Reading accepts only
// that canonical form of a real date and time; anything else is a mismatch.

#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/time/WallClock.h"

namespace pigmenta {

template <>
struct FieldTraits<LocalDateTime> {
  static bool Read(const Json& value, LocalDateTime& out, ReadContext& context) {
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      const std::optional<LocalDateTime> parsed = LocalDateTime::ParseIso(text);
      // ParseIso is lenient about widths and signs; only the form ToIso writes is ours.
      if (parsed && parsed->ToIso() == text) {
        out = *parsed;
        return true;
      }
    }
    context.Mismatch("a date and time \"YYYY-MM-DDTHH:MM:SS\"", value);
    return false;
  }
  static Json Write(const LocalDateTime& value, WriteContext&) { return value.ToIso(); }
  static std::string Kind() { return "date and time"; }
};

}  // namespace pigmenta
