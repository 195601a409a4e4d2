/*
 * Decodes stored CBOR within fixed size and depth limits and words the message for data that does
 * not fit its record.
 */
#include "state/BinarySerializer.h"

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"

namespace pigmenta {
bool BinarySerializer::DecodeDocument(std::span<const uint8_t> bytes, Json& document, std::string& failure) {
  JsonLimits limits = JsonLimits::Record();
  limits.maxBytes = kMaxBytes;
  limits.maxDepth = kMaxDepth;
  std::optional<Json> read = ReadCbor(bytes, limits, failure);
  // A failed read leaves a null document, so nothing the caller held there before survives.
  document = read ? std::move(*read) : Json();
  return read.has_value();
}

std::string BinarySerializer::MismatchMessage(std::string_view record, const Json& document, int warnings) {
  if (!document.is_object()) return fmt::format("the data is not a {0} record but a {1}", record, document.type_name());
  return fmt::format("the data does not fit the {0} record ({1} unreadable values)", record, warnings);
}

}  // namespace pigmenta
