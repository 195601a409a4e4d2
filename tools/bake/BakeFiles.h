#pragma once
// Where a bake's files go, and writing them. A bundle staging folder gets
// templates/<UID>_level.cbor and meshes/<UID>.mesh.cbor; the report folder gets
// <UID>.report.json and <UID>.preview.png. Files are written whole through a temporary file
// and a rename, so an interrupted build never leaves half a template behind.

#include <optional>
#include <string>

#include "Baker.h"

namespace pigmenta::bake {

struct BakePaths {
  std::string templateFile;
  std::string meshFile;
  std::string reportFile;
  std::string previewFile;
};

/// The paths for a level under a staging folder and a report folder. With `json` the template
/// and mesh end in ".json" and ".mesh.json" (for reading; the game's meshes are CBOR).
BakePaths PathsFor(const std::string& uid, const std::string& stagingDir, const std::string& reportDir,
                   bool json = false);

/// Writes all four files (the template as CBOR, or as indented JSON when `json` is set).
/// False, with an error line, when any write fails.
bool WriteBakeFiles(const BakeResult& result, const BakePaths& paths, bool json = false);

/// Writes bytes whole through a temporary file and a rename; creates missing folders.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// The CBOR bytes of a document.
std::string ToCborBytes(const nlohmann::json& document);

}  // namespace pigmenta::bake
