/*
 * Takes a byte field from a binary value or a list of numbers and always writes it back as binary.
 */
#include "engine/reflect/ByteArrayField.h"

namespace pigmenta {

bool FieldTraits<ByteArray>::Read(const Json& value, ByteArray& out, ReadContext& context) {
  if (value.is_binary()) {
    const Json::binary_t& bytes = value.get_binary();
    out.bytes.assign(bytes.begin(), bytes.end());
    return true;
  }
  if (!value.is_array()) {
    context.Mismatch("a byte string or a list of numbers 0..255", value);
    return false;
  }
  // Collected apart from the field, so a bad element late in the list leaves out as it was.
  std::vector<uint8_t> read;
  read.reserve(value.size());
  for (const Json& element : value) {
    // 255 passes; 256, -1 or 7.0 refuses the whole list.
    if (!element.is_number_unsigned() || element.get<uint64_t>() > 255) {
      context.Mismatch("a byte string or a list of numbers 0..255", value);
      return false;
    }
    read.push_back(static_cast<uint8_t>(element.get<uint64_t>()));
  }
  out.bytes = std::move(read);
  return true;
}

Json FieldTraits<ByteArray>::Write(const ByteArray& value, WriteContext&) { return Json::binary(value.bytes); }

}  // namespace pigmenta
