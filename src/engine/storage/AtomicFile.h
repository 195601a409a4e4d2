#pragma once
// Whole-file writes that a crash cannot tear. The new bytes go to a staging file beside the
// target (same folder, so the same file system), are flushed to disk, and then renamed over
// the target, and the folder is flushed so the rename itself is durable. A kill or power
// cut at any moment leaves either the old file or the new one, whole, under the target's
// name; at worst a stale staging file stays behind, and the next write reuses it.
//
// Failures log an "[ERROR] ..." line naming the file and the system's reason, and return
// false or nothing; a failed write never removes or changes the old file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pigmenta {

/// Replaces the file at `path` with exactly `bytes`, atomically and durably. Creates the file
/// when absent; the folder must exist. False when the file could not be replaced (the old
/// one, if any, is then unchanged).
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

/// Reads a whole file. Nothing, silently, when it does not exist; nothing with an error line
/// when it cannot be read or is larger than `maxBytes` (a guard against reading something
/// that is not the game's file into memory).
std::optional<std::string> ReadFile(const std::string& path,
                                    std::size_t maxBytes = std::size_t{256} << 20);

/// The first half of WriteFileAtomically: writes `bytes` to the staging file of `path` and
/// flushes it to disk, leaving the target untouched. Useful alone only to stage several
/// files before committing them, and to prove in tests that a kill here loses nothing.
bool StageFile(const std::string& path, std::string_view bytes);

/// The second half: renames the staging file of `path` over it and flushes the folder.
/// Only allowed after a successful StageFile for the same path.
bool CommitStagedFile(const std::string& path);

/// The name of the staging file beside `path`.
std::string StagingPath(const std::string& path);

}  // namespace pigmenta
