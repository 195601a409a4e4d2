/*
 * Works out where a bake's four outputs go, turns each into bytes and puts them on disk.
 * WriteBakeFiles serialises the parts of the result and hands each to WriteFileAtomically, which
 * fills a neighbouring .tmp file and renames it over the target. Failures come back as false or an
 * empty optional rather than as exceptions from the file streams.
 */
#include "BakeFiles.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace pigmenta::bake {

// The flag changes just the template and mesh endings. Pass the same value to WriteBakeFiles,
// which picks the format from its own flag and doesn't look at the path.
BakePaths PathsFor(const std::string& uid, const std::string& stagingDir, const std::string& reportDir,
                   bool json) {
  namespace fs = std::filesystem;
  const std::string ending = json ? ".json" : ".cbor";
  return {(fs::path(stagingDir) / "templates" / (uid + "_level" + ending)).string(),
          (fs::path(stagingDir) / "meshes" / (uid + ".mesh" + ending)).string(),
          (fs::path(reportDir) / (uid + ".report.json")).string(),
          (fs::path(reportDir) / (uid + ".preview.png")).string()};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Opening at the end makes tellg() give the size, hence the seek back before reading. An empty
  // file yields an empty string, not nullopt.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (size > 0 && !in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

std::string ToCborBytes(const nlohmann::json& document) {
  const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(document);
  return std::string(bytes.begin(), bytes.end());
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The error code isn't checked here: if the folder couldn't be made, opening the temporary file
  // fails and reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename. The explicit flush brings out write
    // errors, such as a full disk, while they can still stop the old target from being replaced.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      LogError("Unable to write {0}", temp.string());
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    LogError("Unable to move {0} into place: {1}", path, ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool WriteBakeFiles(const BakeResult& result, const BakePaths& paths, bool json) {
  const std::string templateBytes = json ? result.pictureTemplate.dump(1) : ToCborBytes(result.pictureTemplate);
  // The chain stops at the first failure, so files written before it stay in place and later ones
  // keep their old content.
  return WriteFileAtomically(paths.templateFile, templateBytes) &&
         WriteFileAtomically(paths.meshFile, json ? result.galleryMesh.dump(1) : ToCborBytes(result.galleryMesh)) &&
         WriteFileAtomically(paths.reportFile, result.report.ToJson().dump(2) + "\n") &&
         WriteFileAtomically(paths.previewFile, EncodePng(result.preview));
}

}  // namespace pigmenta::bake
