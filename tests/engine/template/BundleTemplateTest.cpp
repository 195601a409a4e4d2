// Templates read from a bundle's stored bytes, JSON text or CBOR, without a document first.

#include "engine/template/BundleTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Stores one small document in several forms as files of a temporary bundle and reads them back by
// name. The fixture writes the files, and the tests ask ReadBundleTemplate for a template through
// bundles_: a usable one must come back parsed, and a bad or absent one must give null and one
// known log line. The innermost braces make children an array holding one object, so the document
// has two nodes, Picture and Piece.
const nlohmann::json kDocument = {{"format", "pigmenta-template"},
                                  {"version", 1},
                                  {"root", {{"name", "Picture"}, {"children", {{{"name", "Piece"}}}}}}};

class BundleTemplateTest : public ::testing::Test {
 protected:
  BundleTemplateTest() {
    // The leading newline and spaces mean the JSON text does not begin with its brace, and it must
    // still be read as JSON.
    Write("Text.json", "\n  " + kDocument.dump());
    const auto cbor = nlohmann::json::to_cbor(kDocument);
    Write("Baked.cbor", {cbor.begin(), cbor.end()});
    // Half of the bytes leaves the outer map unfinished, so decoding runs out of input.
    Write("Cut.cbor", {cbor.begin(), cbor.begin() + static_cast<long>(cbor.size() / 2)});
    Write("Broken.json", "{not json");
    fs::create_directories(folder_ / "data");
  }
  void Write(const std::string& file, const std::string& bytes) {
    const fs::path path = fs::path(folder_.Path()) / "bundles" / "general" / "templates" / file;
    fs::create_directories(path.parent_path());
    // Binary mode keeps the CBOR bytes as they are, and the temporary stream closes at the end of
    // the statement, so the file is complete before a test reads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  testing::TempFolder folder_;
  // Must stay declared after folder_, whose path it is built from.
  ContentBundles bundles_{ContentBundlesOptions{folder_ / "data", folder_ / "bundles"}};
};

TEST_F(BundleTemplateTest, JsonTextAndCborGiveTheSameTemplate) {
  for (const char* name : {"Text", "Baked"}) {
    const auto parsed = ReadBundleTemplate(bundles_, "general", name);
    ASSERT_NE(parsed, nullptr) << name;
    // The name comes from the one asked for, not from the root node, which is called Picture in
    // both files.
    EXPECT_EQ(parsed->Name(), name);
    EXPECT_EQ(parsed->NodeCount(), 2u) << name;
  }
}

TEST_F(BundleTemplateTest, MissingOrDamagedTemplatesAreNullWithTheirLine) {
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"Cut", "[ERROR] Template Cut: not a valid CBOR document"},
      {"Broken", "[ERROR] Template Broken: not valid JSON"},
      {"Absent", "[ERROR] Asset with name = Absent in bundle = general is NULL!"},
  };
  for (const auto& c : cases) {
    LogCapture capture;
    EXPECT_EQ(ReadBundleTemplate(bundles_, "general", c.name), nullptr) << c.name;
    EXPECT_TRUE(capture.Contains(c.line)) << c.name;
  }
}

}  // namespace
}  // namespace pigmenta
