/*
 * Converts between JSON and plain float values for the field traits in the header. Vectors, Euler
 * angles and colour channels all pass through ReadNumbers and WriteNumbers; colours add a hex
 * string form on top. The readers signal a mismatch only by returning false with their output
 * untouched, and the calling trait logs it.
 */
#include "engine/reflect/ValueTraits.h"

#include <cmath>

namespace pigmenta::detail {

bool ReadNumbers(const Json& value, float* out, int count, const char* const* keys) {
  // The scratch array holds four floats, so count must not exceed 4. Starting from out's values
  // lets an object such as {"y": 2} change y alone.
  float read[4] = {};
  for (int i = 0; i < count; ++i) read[i] = out[i];
  if (value.is_array()) {
    if (value.size() != static_cast<size_t>(count)) return false;
    for (int i = 0; i < count; ++i) {
      const Json& element = value[static_cast<size_t>(i)];
      if (!element.is_number()) return false;
      read[i] = element.get<float>();
    }
  } else if (value.is_object()) {
    for (int i = 0; i < count; ++i) {
      const auto it = value.find(keys[i]);
      if (it == value.end()) continue;
      if (!it->is_number()) return false;
      read[i] = it->get<float>();
    }
  } else {
    return false;
  }
  // Copied back only after every element has passed, so [1, "a", 3] changes nothing.
  for (int i = 0; i < count; ++i) out[i] = read[i];
  return true;
}

Json WriteNumbers(const float* values, int count) {
  Json array = Json::array();
  for (int i = 0; i < count; ++i) array.push_back(FloatToJson(values[i]));
  return array;
}

bool ReadColor(const Json& value, Color& out) {
  if (value.is_string()) {
    const std::optional<Color> parsed = Color::FromHex(value.get_ref<const std::string&>());
    if (!parsed) return false;
    out = *parsed;
    return true;
  }
  static constexpr const char* kKeys[] = {"r", "g", "b", "a"};
  float channels[4] = {out.r, out.g, out.b, out.a};
  if (value.is_array()) {
    // [r, g, b] is opaque; a given alpha must come as the fourth channel.
    if (value.size() != 3 && value.size() != 4) return false;
    // Replaces the old alpha for the three-element form; with four elements ReadNumbers overwrites
    // it.
    channels[3] = 1.0f;
    if (!ReadNumbers(value, channels, static_cast<int>(value.size()), kKeys)) return false;
  } else if (!value.is_object() || !ReadNumbers(value, channels, 4, kKeys)) {
    return false;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

Json WriteColor(const Color& value) {
  const float channels[4] = {value.r, value.g, value.b, value.a};
  for (const float channel : channels) {
    // A channel of 0.5 takes this path: 127.5 rounds to 128, and 128 / 255 is about 0.502, not
    // 0.5.
    if (std::round(channel * 255.0f) / 255.0f != channel) return WriteNumbers(channels, 4);
  }
  return value.ToHex();
}

}  // namespace pigmenta::detail
