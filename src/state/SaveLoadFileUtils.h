#pragma once
// SaveLoadFileUtils: whole binary files named by a folder path, a name and the fixed ending
// ".bytes". The file is `path` + `name` + ".bytes" by plain concatenation, so `path` ends
// with a folder separator ("/data/"). `name` must be a plain file name (no separators, no
// ".."), so a name can never reach another folder.
//
// Writes are atomic and durable (WriteFileAtomically): a kill during a save leaves the
// previous file whole. Failures log an "[ERROR] ..." line and return false or nothing.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/BinarySerializer.h"

namespace pigmenta {

class SaveLoadFileUtils {
 public:
  static constexpr std::string_view kExtension = ".bytes";
  /// Files larger than this are never read into memory.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  /// `path` + `name` + ".bytes"; empty, with an error line, when `name` is not a plain file
  /// name or `path` is empty.
  static std::string FilePath(std::string_view name, std::string_view path);

  /// Creates the folder `path` when it does not exist, then replaces the whole file with
  /// `data` (creating it when absent). False when nothing was written; the old file, if any,
  /// is then unchanged.
  static bool SaveBytesToFile(std::string_view name, std::string_view path, std::span<const uint8_t> data);

  /// The whole content of the file; nothing, silently, when it does not exist; nothing with
  /// an error line when it cannot be read or holds more than `maxBytes`.
  static std::optional<Bytes> LoadBytesFromFile(std::string_view name, std::string_view path,
                                                size_t maxBytes = kMaxFileBytes);

  /// The file's size in bytes; nothing when it does not exist or is not a regular file.
  static std::optional<uintmax_t> FileSize(std::string_view name, std::string_view path);
};

}  // namespace pigmenta
