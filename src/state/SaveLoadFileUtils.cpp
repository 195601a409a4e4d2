/*
 * Turns a name and a folder into one file path and saves, loads or measures the file there. The
 * save, load and size calls all begin with FilePath and take its empty result as a refusal, so a
 * bad name or folder is logged there and the disk is not touched. Nothing is remembered between
 * calls.
 */
#include "state/SaveLoadFileUtils.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/AtomicFile.h"

namespace pigmenta {

std::string SaveLoadFileUtils::FilePath(std::string_view name, std::string_view path) {
  if (!AppFolders::IsPlainFileName(name)) {
    LogError("\"{0}\" is not a plain file name; no file is used", name);
    return {};
  }
  if (path.empty()) {
    LogError("no folder given for \"{0}{1}\"; no file is used", name, kExtension);
    return {};
  }
  std::string file(path);
  file.append(name);
  file.append(kExtension);
  return file;
}

bool SaveLoadFileUtils::SaveBytesToFile(std::string_view name, std::string_view path, std::span<const uint8_t> data) {
  const std::string file = FilePath(name, path);
  if (file.empty()) return false;
  std::error_code error;
  // A folder that already exists is not an error here; a real failure lands in `error` instead of
  // being thrown, and the save stops before any file is written.
  std::filesystem::create_directories(std::filesystem::path(path), error);
  if (error) {
    LogError("cannot create the folder \"{0}\": {1}", path, error.message());
    return false;
  }
  return WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<Bytes> SaveLoadFileUtils::LoadBytesFromFile(std::string_view name, std::string_view path,
                                                          size_t maxBytes) {
  const std::string file = FilePath(name, path);
  if (file.empty()) return std::nullopt;
  std::optional<std::string> content = ReadFile(file, maxBytes);
  if (!content) return std::nullopt;
  return Bytes(content->begin(), content->end());
}

std::optional<uintmax_t> SaveLoadFileUtils::FileSize(std::string_view name, std::string_view path) {
  const std::string file = FilePath(name, path);
  if (file.empty()) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // The file can vanish after the check above, so the size counts only when this second call left
  // no error.
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  return size;
}

}  // namespace pigmenta
