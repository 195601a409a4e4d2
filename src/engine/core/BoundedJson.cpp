#include "engine/core/BoundedJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/core/CborSax.h"

namespace pigmenta {
namespace {

using Json = nlohmann::json;

// Builds the document through nlohmann's own DOM builder and refuses, before the builder
// sees it, anything past the limits. The parsers ask this handler at every container they
// open, before they read its members.
class BoundedHandler final : public nlohmann::json_sax<Json> {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  BoundedHandler(Json& document, const JsonLimits& limits) : dom_(document, /*allow_exceptions=*/false), limits_(limits) {}

  bool null() override { return Count() && dom_.null(); }
  bool boolean(bool value) override { return Count() && dom_.boolean(value); }
  bool number_integer(number_integer_t value) override { return Count() && dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return Count() && dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) override { return Count() && dom_.number_float(value, text); }
  bool string(string_t& value) override { return Count() && dom_.string(value); }
  bool binary(binary_t& value) override { return Count() && dom_.binary(value); }
  bool key(string_t& value) override { return Count() && dom_.key(value); }
  bool start_object(std::size_t count) override { return Open(count) && dom_.start_object(count); }
  bool end_object() override {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t count) override { return Open(count) && dom_.start_array(count); }
  bool end_array() override {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // The message may quote the bytes read (a profile's key bytes, say); the position and
    // the kind are enough to find the fault.
    if (failure_.empty()) {
      errorPosition_ = position;
      failure_ = ErrorKind(error.id);
    }
    return false;
  }

  const std::string& Failure() const { return failure_; }
  /// Where the parser stopped (1-based byte count), or 0 when a limit stopped it.
  size_t ErrorPosition() const { return errorPosition_; }

 private:
  static const char* ErrorKind(int id) {
    if (id == 406) return "a number out of range";
    if (id >= 400) return "a value out of range";
    return "damaged: a syntax error";
  }

  bool Count() {
    if (++values_ <= limits_.maxValues) return true;
    failure_ = fmt::format("more than {0} values", limits_.maxValues);
    return false;
  }

  // A declared count of -1 (unknown) is what the text parser and indefinite CBOR give.
  bool Open(std::size_t declared) {
    if (!Count()) return false;
    if (declared != static_cast<std::size_t>(-1) && declared > limits_.maxContainer) {
      failure_ = fmt::format("a container declares {0} members, more than the {1} allowed", declared,
                             limits_.maxContainer);
      return false;
    }
    if (++depth_ <= limits_.maxDepth) return true;
    failure_ = fmt::format("nested deeper than {0} levels", limits_.maxDepth);
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  JsonLimits limits_;
  int depth_ = 0;
  size_t values_ = 0;
  size_t errorPosition_ = 0;
  std::string failure_;
};

// "byte N" for bytes; "line L, column C" for text, where that is how a person finds it.
using Where = std::string (*)(std::string_view input, size_t position);

std::string ByteWhere(std::string_view, size_t position) { return fmt::format("byte {0}", position); }

std::string LineWhere(std::string_view text, size_t position) {
  size_t line = 1;
  size_t lineStart = 0;
  const size_t end = std::min(position, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return fmt::format("line {0}, column {1}", line, end - lineStart);
}

template <typename Parse>
std::optional<Json> ReadBounded(std::string_view input, const JsonLimits& limits, std::string& failure, Where where,
                                Parse&& parse) {
  const size_t size = input.size();
  failure.clear();
  if (size > limits.maxBytes) {
    failure = fmt::format("{0} bytes is more than the {1} allowed", size, limits.maxBytes);
    return std::nullopt;
  }
  Json document;
  BoundedHandler handler(document, limits);
  bool parsed = false;
  try {
    parsed = parse(handler);
  } catch (const std::exception& error) {
    // Nothing the reader does is meant to throw; a library change or an allocation failure
    // still ends as a failed read, never as a crash.
    failure = fmt::format("unreadable ({0})", error.what());
    return std::nullopt;
  }
  if (!parsed) {
    failure = handler.Failure().empty() ? "damaged" : handler.Failure();
    if (handler.ErrorPosition() > 0) failure = fmt::format("{0} at {1}", failure, where(input, handler.ErrorPosition()));
    return std::nullopt;
  }
  return document;
}

}  // namespace

std::optional<Json> ReadJson(std::string_view text, const JsonLimits& limits, std::string& failure) {
  return ReadBounded(text, limits, failure, &LineWhere, [text](BoundedHandler& handler) {
    return Json::sax_parse(text.begin(), text.end(), &handler, Json::input_format_t::json, /*strict=*/true);
  });
}

std::optional<Json> ReadCbor(std::span<const uint8_t> bytes, const JsonLimits& limits, std::string& failure) {
  const std::string_view input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ReadBounded(input, limits, failure, &ByteWhere, [bytes](BoundedHandler& handler) {
    return SaxParseCbor(bytes, handler);
  });
}

std::optional<Json> ReadCbor(std::string_view bytes, const JsonLimits& limits, std::string& failure) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  return ReadCbor(std::span<const uint8_t>(data, bytes.size()), limits, failure);
}

}  // namespace pigmenta
