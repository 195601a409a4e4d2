#include "engine/core/CborSax.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace pigmenta {
namespace {

using Json = nlohmann::json;
using Sax = nlohmann::json_sax<Json>;

constexpr uint8_t kBreak = 0xFF;
constexpr int kTextMajor = 3;

// An array or map still open.
struct Open {
  bool map = false;
  bool indefinite = false;
  bool wantKey = false;  // a map's next item is a key
  uint64_t left = 0;     // items (pairs, in a map) still to come, when the length is given
};

class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, Sax& sax) : bytes_(bytes), sax_(sax) {}

  bool Run();

 private:
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool Fail(size_t at, std::string_view what);
  bool CutShort() { return Fail(bytes_.size(), "unexpected end of input"); }
  bool Invalid(size_t at) { return Fail(at, fmt::format("invalid byte: 0x{0:02X}", bytes_[at])); }
  // The argument of the item whose first byte, at `at`, was just read: its value, or
  // `indefinite` for the length of a string or container that ends at a break.
  bool Argument(size_t at, uint64_t& value, bool& indefinite);
  uint64_t BigEndian(size_t count);
  // A byte or text string whose first byte, at `at`, was just read, appended to `out`.
  template <typename Out>
  bool String(size_t at, Out& out);
  bool Item();
  bool Simple(size_t at);
  bool Key(Open& map);

  std::span<const uint8_t> bytes_;
  Sax& sax_;
  size_t pos_ = 0;
  std::vector<Open> open_;
};

bool Reader::Fail(size_t at, std::string_view what) {
  const std::string token = at < bytes_.size() ? fmt::format("0x{0:02X}", bytes_[at]) : "<end of input>";
  const auto error =
      nlohmann::detail::parse_error::create(110, at + 1, fmt::format("syntax error while parsing CBOR value: {0}", what), nullptr);
  sax_.parse_error(at + 1, token, error);
  return false;
}

uint64_t Reader::BigEndian(size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[pos_ + i];
  pos_ += count;
  return value;
}

bool Reader::Argument(size_t at, uint64_t& value, bool& indefinite) {
  const uint8_t info = bytes_[at] & 0x1F;
  const int major = bytes_[at] >> 5;
  indefinite = false;
  if (info < 24) {
    value = info;
    return true;
  }
  if (info <= 27) {
    const size_t count = size_t{1} << (info - 24);
    if (Remaining() < count) return CutShort();
    value = BigEndian(count);
    return true;
  }
  // 28-30 are reserved; only strings and containers may leave their length open.
  if (info == 31 && major >= 2 && major <= 5) {
    indefinite = true;
    return true;
  }
  return Invalid(at);
}

template <typename Out>
bool Reader::String(size_t at, Out& out) {
  const int major = bytes_[at] >> 5;
  uint64_t length = 0;
  bool indefinite = false;
  if (!Argument(at, length, indefinite)) return false;
  if (!indefinite) {
    if (length > Remaining()) return CutShort();
    const auto* first = bytes_.data() + pos_;
    out.insert(out.end(), first, first + length);
    pos_ += static_cast<size_t>(length);
    return true;
  }
  // Chunks of the same kind, each of a given length, up to the break.
  for (;;) {
    if (Remaining() == 0) return CutShort();
    const size_t chunk = pos_++;
    if (bytes_[chunk] == kBreak) return true;
    if ((bytes_[chunk] >> 5) != major || (bytes_[chunk] & 0x1F) == 31) return Invalid(chunk);
    if (!Argument(chunk, length, indefinite)) return false;
    if (length > Remaining()) return CutShort();
    const auto* first = bytes_.data() + pos_;
    out.insert(out.end(), first, first + length);
    pos_ += static_cast<size_t>(length);
  }
}

bool Reader::Simple(size_t at) {
  switch (bytes_[at]) {
    case 0xF4:
      return sax_.boolean(false);
    case 0xF5:
      return sax_.boolean(true);
    case 0xF6:
      return sax_.null();
    case 0xF9: {
      if (Remaining() < 2) return CutShort();
      const auto half = static_cast<unsigned>(BigEndian(2));
      const int exponent = static_cast<int>((half >> 10) & 0x1F);
      const unsigned mantissa = half & 0x3FF;
      double value = 0.0;
      if (exponent == 0) {
        value = std::ldexp(mantissa, -24);
      } else if (exponent == 31) {
        value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
      } else {
        value = std::ldexp(mantissa + 1024, exponent - 25);
      }
      return sax_.number_float((half & 0x8000) != 0 ? -value : value, "");
    }
    case 0xFA: {
      if (Remaining() < 4) return CutShort();
      const auto bits = static_cast<uint32_t>(BigEndian(4));
      float value = 0.0f;
      std::memcpy(&value, &bits, sizeof value);
      return sax_.number_float(static_cast<double>(value), "");
    }
    case 0xFB: {
      if (Remaining() < 8) return CutShort();
      const uint64_t bits = BigEndian(8);
      double value = 0.0;
      std::memcpy(&value, &bits, sizeof value);
      return sax_.number_float(value, "");
    }
    default:
      return Invalid(at);
  }
}

bool Reader::Item() {
  if (Remaining() == 0) return CutShort();
  const size_t at = pos_++;
  const int major = bytes_[at] >> 5;
  if (major == 7) return Simple(at);
  if (major == 6) return Invalid(at);  // tags carry nothing a document here means
  if (major == 2) {
    Json::binary_t bytes;
    return String(at, bytes) && sax_.binary(bytes);
  }
  if (major == kTextMajor) {
    std::string text;
    return String(at, text) && sax_.string(text);
  }
  uint64_t value = 0;
  bool indefinite = false;
  if (!Argument(at, value, indefinite)) return false;
  if (major == 0) return sax_.number_unsigned(value);
  if (major == 1) return sax_.number_integer(int64_t{-1} - static_cast<int64_t>(value));
  const bool map = major == 5;
  // A declared length is the handler's to judge (a bounded reader refuses a huge one by
  // name); a length past the end fails when the items run out.
  const size_t size = indefinite ? std::numeric_limits<size_t>::max() : static_cast<size_t>(value);
  if (!(map ? sax_.start_object(size) : sax_.start_array(size))) return false;
  open_.push_back({map, indefinite, map, value});
  return true;
}

bool Reader::Key(Open& map) {
  if (Remaining() == 0) return CutShort();
  const size_t at = pos_++;
  if ((bytes_[at] >> 5) != kTextMajor) {
    return Fail(at, fmt::format("expected a text string as a map's key; last byte: 0x{0:02X}", bytes_[at]));
  }
  std::string key;
  if (!String(at, key)) return false;
  map.wantKey = false;
  return sax_.key(key);
}

bool Reader::Run() {
  if (!Item()) return false;
  while (!open_.empty()) {
    Open& top = open_.back();
    bool closes = false;
    if (!top.indefinite) {
      closes = top.left == 0;
    } else if (Remaining() > 0 && bytes_[pos_] == kBreak && (!top.map || top.wantKey)) {
      ++pos_;
      closes = true;
    }
    if (closes) {
      const bool map = top.map;
      open_.pop_back();
      if (!(map ? sax_.end_object() : sax_.end_array())) return false;
      continue;
    }
    if (top.map && top.wantKey) {
      if (!Key(top)) return false;
      continue;
    }
    if (top.map) top.wantKey = true;
    if (!top.indefinite) --top.left;
    if (!Item()) return false;  // may open another container: `top` is not used after this
  }
  if (Remaining() > 0) return Fail(pos_, fmt::format("expected end of input; last byte: 0x{0:02X}", bytes_[pos_]));
  return true;
}

}  // namespace

bool SaxParseCbor(std::span<const uint8_t> bytes, nlohmann::json_sax<nlohmann::json>& sax) {
  return Reader(bytes, sax).Run();
}

}  // namespace pigmenta
