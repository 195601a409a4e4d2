#include "state/BinarySerializer.h"

#include <fmt/format.h>

namespace pigmenta {
namespace {

// Builds the document through nlohmann's own DOM builder, refusing to open containers past
// the depth limit. The parser recurses once per open container and asks this handler first,
// so refusing here bounds the recursion too.
class BoundedCborHandler {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  BoundedCborHandler(Json& document, int maxDepth) : dom_(document, /*allow_exceptions=*/false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool key(string_t& value) { return dom_.key(value); }
  bool start_object(std::size_t count) { return Open() && dom_.start_object(count); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t count) { return Open() && dom_.start_array(count); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    if (failure_.empty()) failure_ = fmt::format("damaged at byte {0}: {1}", position, error.what());
    return false;
  }

  const std::string& Failure() const { return failure_; }

 private:
  bool Open() {
    if (++depth_ <= maxDepth_) return true;
    failure_ = fmt::format("nested deeper than {0} levels", maxDepth_);
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int maxDepth_;
  int depth_ = 0;
  std::string failure_;
};

}  // namespace

bool BinarySerializer::DecodeDocument(std::span<const uint8_t> bytes, Json& document, std::string& failure) {
  if (bytes.size() > kMaxBytes) {
    failure = fmt::format("{0} bytes is more than the {1} allowed", bytes.size(), kMaxBytes);
    return false;
  }
  document = Json();
  BoundedCborHandler handler(document, kMaxDepth);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(bytes.begin(), bytes.end(), &handler, Json::input_format_t::cbor, /*strict=*/true);
  } catch (const Json::exception& error) {
    // A declared container size the builder cannot hold, say.
    failure = fmt::format("damaged: {0}", error.what());
    document = Json();
    return false;
  }
  if (!parsed) {
    failure = handler.Failure().empty() ? "damaged" : handler.Failure();
    document = Json();
    return false;
  }
  return true;
}

std::string BinarySerializer::MismatchMessage(std::string_view record, const Json& document, int warnings) {
  if (!document.is_object()) return fmt::format("the data is not a {0} record but a {1}", record, document.type_name());
  return fmt::format("the data does not fit the {0} record ({1} unreadable values)", record, warnings);
}

}  // namespace pigmenta
