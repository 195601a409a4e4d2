#pragma once
// BinarySerializer: a reflected record as bytes and back. The bytes are CBOR (RFC 8949) of
// the record's reflected fields, the same members its JSON form has.
//
// Decoding is bounded and checked, because the bytes come from a file anyone can edit: at
// most kMaxBytes, nesting at most kMaxDepth deep, exactly one CBOR item with nothing after
// it, and every member that names a field must have that field's type (through the
// reflection reader). Absent members keep the record's defaults, unknown ones are ignored.
// Nothing else is ever built from the bytes: no types named by the data, no references.
//
// Failures never throw: FromByteArray gives nothing and says why in `failure`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

/// A file's or a record's raw bytes.
using Bytes = std::vector<uint8_t>;

class BinarySerializer {
 public:
  /// Larger inputs are refused unread (the achievement record is a few kilobytes).
  static constexpr size_t kMaxBytes = size_t{1} << 20;
  /// Deeper nesting is refused (the deepest record nests four levels).
  static constexpr int kMaxDepth = 16;

  /// The CBOR bytes of `record`.
  template <Reflected T>
  static Bytes ToByteArray(const T& record) {
    return Json::to_cbor(ToJson(record));
  }

  /// The record decoded from `bytes`. Nothing with an empty `failure` for empty input;
  /// nothing with the reason in `failure` when the bytes are not a T (see the top of this
  /// file). Type mismatches also log the reflection reader's "[Warning] ..." lines.
  template <Reflected T>
  static std::optional<T> FromByteArray(std::span<const uint8_t> bytes, std::string& failure) {
    failure.clear();
    if (bytes.empty()) return std::nullopt;
    Json document;
    if (!DecodeDocument(bytes, document, failure)) return std::nullopt;
    T record{};
    const TypeInfo& info = TypeInfoOf<T>();
    ReadContext context(info.Name(), "stored data");
    if (!info.Read(&record, document, context) || context.WarningCount() > 0) {
      failure = MismatchMessage(info.Name(), document, context.WarningCount());
      return std::nullopt;
    }
    return record;
  }

  /// Decodes one bounded CBOR item into `document`; false with the reason in `failure`.
  static bool DecodeDocument(std::span<const uint8_t> bytes, Json& document, std::string& failure);

 private:
  static std::string MismatchMessage(std::string_view record, const Json& document, int warnings);
};

}  // namespace pigmenta
