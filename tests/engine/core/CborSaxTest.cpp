#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CborSax.h"

namespace pigmenta {
namespace {

using Json = nlohmann::json;
using Bytes = std::vector<uint8_t>;

// Every event as a line, so two readers' runs compare as text.
class Recorder final : public nlohmann::json_sax<Json> {
 public:
  std::string events;
  bool failed = false;
  size_t stopAtKey = 0;  // stop the read at this key (counted from 1); 0 never

  bool null() override { return Add("null"); }
  bool boolean(bool value) override { return Add(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Add(fmt::format("int {0}", value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(fmt::format("uint {0}", value)); }
  bool number_float(number_float_t value, const string_t& text) override {
    return Add(fmt::format("float {0} '{1}'", value, text));
  }
  bool string(string_t& value) override { return Add("string " + value); }
  bool binary(binary_t& value) override {
    return Add(fmt::format("binary {0} {1}", value.size(), fmt::join(value, ",")));
  }
  bool start_object(std::size_t size) override { return Add(fmt::format("{{ {0}", size)); }
  bool key(string_t& value) override {
    ++keys_;
    return Add("key " + value) && keys_ != stopAtKey;
  }
  bool end_object() override { return Add("}"); }
  bool start_array(std::size_t size) override { return Add(fmt::format("[ {0}", size)); }
  bool end_array() override { return Add("]"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed = true;
    return false;
  }

 private:
  bool Add(const std::string& line) {
    events += line + "\n";
    return true;
  }
  size_t keys_ = 0;
};

struct Outcome {
  bool ok = false;
  Recorder recorder;
};

Outcome Ours(const Bytes& bytes) {
  Outcome run;
  run.ok = SaxParseCbor(bytes, run.recorder);
  return run;
}

Outcome Library(const Bytes& bytes) {
  Outcome run;
  try {
    run.ok = Json::sax_parse(bytes.begin(), bytes.end(), &run.recorder, Json::input_format_t::cbor, true);
  } catch (const std::exception&) {
    run.ok = false;
  }
  return run;
}

// Sound documents: what the library writes, and the forms it reads that it never writes
// (open lengths, half and single floats).
std::vector<Bytes> SoundDocuments() {
  Json mixed = {{"name", "Peacock"},
                {"counts", {0, 23, 24, 255, 256, 65535, 65536, 4294967296ULL, -1, -24, -25, -300, -4294967297LL}},
                {"floats", {0.5, -1.25, 1e300, 3.4028234663852886e38}},
                {"flags", {true, false, nullptr}},
                {"empty", {{"list", Json::array()}, {"map", Json::object()}, {"text", ""}}},
                {"long", std::string(300, 'x')},
                {"bytes", Json::binary({1, 2, 3, 250})},
                {"nested", {{{"a", {{"b", {1, 2}}}}}}}};
  Json big = Json::binary(std::vector<uint8_t>(70000, 7));
  return {
      Json::to_cbor(mixed),
      Json::to_cbor(big),
      Json::to_cbor(Json(42)),
      Json::to_cbor(Json("a text alone")),
      {0x9F, 0x01, 0x9F, 0xFF, 0x82, 0x02, 0x03, 0xFF},        // open arrays
      {0xBF, 0x61, 'a', 0x01, 0x61, 'b', 0xBF, 0xFF, 0xFF},    // open maps
      {0x7F, 0x61, 'a', 0x62, 'b', 'c', 0x60, 0xFF},           // text in chunks
      {0x5F, 0x42, 0x01, 0x02, 0x41, 0x03, 0xFF},              // bytes in chunks
      {0x84, 0xF9, 0x3C, 0x00, 0xF9, 0x7C, 0x00, 0xF9, 0x00, 0x01, 0xF9, 0xC4, 0x00},  // half floats
      {0x82, 0xFA, 0x3F, 0xC0, 0x00, 0x00, 0xFA, 0x7F, 0x80, 0x00, 0x00},              // single floats
      {0x3B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // the most negative CBOR integer
  };
}

TEST(CborSax, SoundDocumentsGiveTheLibrarysEvents) {
  for (const Bytes& document : SoundDocuments()) {
    const Outcome ours = Ours(document);
    const Outcome library = Library(document);
    ASSERT_TRUE(library.ok) << library.recorder.events;
    EXPECT_TRUE(ours.ok) << ours.recorder.events;
    EXPECT_EQ(ours.recorder.events, library.recorder.events);
  }
}

TEST(CborSax, DamagedDocumentsAreRefusedAsTheLibraryRefusesThem) {
  std::vector<Bytes> damaged = {
      {},
      {0xC1, 0x00},                          // a tag
      {0x1C},                                // a reserved length
      {0xFF},                                // a break outside an open container
      {0x1F},                                // an open length on a number
      {0xF8, 0x10},                          // a one-byte simple value
      {0xA1, 0x01, 0x02},                    // a key that is not text
      {0x01, 0x02},                          // a byte after the item
      {0xBF, 0x61, 'a', 0xFF},               // a break where a map's value belongs
      {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},  // a length past the end
      {0x5B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
      {0x7F, 0x41, 'a', 0xFF},               // a byte string chunk in a text
  };
  // A sound document cut short anywhere.
  const Bytes whole = SoundDocuments().front();
  for (size_t size = 1; size < whole.size(); size += 7) damaged.emplace_back(whole.begin(), whole.begin() + size);
  for (const Bytes& document : damaged) {
    const Outcome ours = Ours(document);
    ASSERT_FALSE(Library(document).ok) << fmt::format("{0:02X}", fmt::join(document, " "));
    EXPECT_FALSE(ours.ok) << fmt::format("{0:02X}", fmt::join(document, " "));
    EXPECT_TRUE(ours.recorder.failed) << "the handler hears why";
  }
}

TEST(CborSax, DeepNestingIsReadWithoutRecursion) {
  const size_t depth = 200'000;
  Bytes deep(depth, 0x81);  // arrays of one item, each inside the last
  deep.push_back(0x00);
  const Outcome run = Ours(deep);
  EXPECT_TRUE(run.ok);
  // And cut short at the bottom, it fails cleanly.
  deep.pop_back();
  EXPECT_FALSE(Ours(deep).ok);
}

TEST(CborSax, AHandlerThatStopsEndsTheRead) {
  const Bytes document = Json::to_cbor(Json{{"a", 1}, {"b", 2}});
  Outcome run;
  run.recorder.stopAtKey = 1;
  EXPECT_FALSE(SaxParseCbor(document, run.recorder));
  EXPECT_FALSE(run.recorder.failed);
  EXPECT_EQ(run.recorder.events, "{ 2\nkey a\n");
}

}  // namespace
}  // namespace pigmenta
