#pragma once
// Color32 fields in templates and dumps: read as any colour the Color field reads
// ("#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] in 0..1), rounded to 8 bits per channel;
// written "#RRGGBBAA".

#include <string>

#include "engine/reflect/ValueTraits.h"
#include "engine/render/Vertex.h"

namespace pigmenta {

template <>
struct FieldTraits<Color32> {
  static bool Read(const Json& value, Color32& out, ReadContext& context) {
    Color color = out.ToColor();
    if (!FieldTraits<Color>::Read(value, color, context)) return false;
    out = Color32::From(color);
    return true;
  }
  static Json Write(const Color32& value, WriteContext&) { return value.ToColor().ToHex(); }
  static std::string Kind() { return "colour"; }
};

}  // namespace pigmenta
