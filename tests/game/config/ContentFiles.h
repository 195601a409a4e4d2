#pragma once
// Reading the shipped content files from the source tree, for tests that check them as data.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace pigmenta {

/// The whole text of `relativePath` under the source tree's "content/" folder; empty (and a
/// test failure) when the file cannot be read.
inline std::string ReadContentText(const std::string& relativePath) {
  const std::string path = std::string(PIGMENTA_SOURCE_DIR "/content/") + relativePath;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// `relativePath` parsed as JSON; null (and a test failure) when it is missing, not valid
/// JSON or not valid UTF-8.
inline nlohmann::json ReadContentJson(const std::string& relativePath) {
  const std::string text = ReadContentText(relativePath);
  if (text.empty()) return nullptr;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    ADD_FAILURE() << relativePath << " is not valid JSON in UTF-8";
    return nullptr;
  }
  return parsed;
}

/// The part of an achievement's language keys that stands for its identifier: the entry view
/// asks for "SID_" + part + "_NAME" and "_DESC", and pieces broken are shown as coloured.
inline std::string AchievementKeyPart(const std::string& uid) {
  return uid == "DestroyXPolygons" ? "ColorXPolygons" : uid;
}

}  // namespace pigmenta
