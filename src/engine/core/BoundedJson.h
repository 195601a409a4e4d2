#pragma once
// BoundedJson: the one way the game reads JSON text and CBOR bytes that come from outside the
// code (stored data, shipped content, scripts). Each read is bounded before anything is
// built: the input's size, the nesting depth, the number of values, and each container's
// declared size (CBOR declares it up front). Nothing is ever thrown: a read that fails gives nothing and the reason.
//
// The limits are per kind of input, chosen by the caller from the presets below, so a
// damaged profile cannot make the game build a gigabyte array while a picture template can
// still hold its hundreds of thousands of numbers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pigmenta {

struct JsonLimits {
  size_t maxBytes = 0;     ///< larger inputs are refused unread
  int maxDepth = 0;        ///< arrays and objects nested deeper are refused
  size_t maxValues = 0;    ///< every value, key and container counts one
  size_t maxContainer = 0; ///< a container's members (CBOR declares them up front)

  /// Small stored records: the profile, the visit record, the achievement file.
  static constexpr JsonLimits Record() { return {size_t{1} << 20, 16, 100'000, 10'000}; }
  /// Settings files, language tables, scripts, manifests and small templates.
  static constexpr JsonLimits Document() { return {size_t{16} << 20, 64, 2'000'000, 1'000'000}; }
  /// Picture templates and meshes: large arrays of numbers, shallow nesting.
  static constexpr JsonLimits Content() { return {size_t{256} << 20, 64, 64'000'000, 32'000'000}; }
};

/// The document in the JSON `text`; nothing, with the reason in `failure`, when it is not
/// one JSON value within `limits` (a number too large for a double is a failure too).
std::optional<nlohmann::json> ReadJson(std::string_view text, const JsonLimits& limits, std::string& failure);
/// The document in the CBOR `bytes` (exactly one item, nothing after it); as ReadJson.
std::optional<nlohmann::json> ReadCbor(std::span<const uint8_t> bytes, const JsonLimits& limits, std::string& failure);
/// The same for CBOR held in a text buffer (bytes read whole from a file).
std::optional<nlohmann::json> ReadCbor(std::string_view bytes, const JsonLimits& limits, std::string& failure);

}  // namespace pigmenta
