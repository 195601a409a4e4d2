#pragma once
// ByteArray: a field holding raw bytes (a packed table the baker wrote). In CBOR it is a
// byte string, read with one copy; in JSON text, where byte strings do not exist, it is a
// list of numbers 0..255.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTraits.h"

namespace pigmenta {

struct ByteArray {
  std::vector<uint8_t> bytes;

  bool operator==(const ByteArray&) const = default;
};

template <>
struct FieldTraits<ByteArray> {
  static bool Read(const Json& value, ByteArray& out, ReadContext& context);
  static Json Write(const ByteArray& value, WriteContext& context);
  static std::string Kind() { return "bytes"; }
};

}  // namespace pigmenta
