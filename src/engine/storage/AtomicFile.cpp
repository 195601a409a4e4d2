#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor when the call that opened it returns.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  /// Closes now and reports the result: on some file systems a failed write shows only here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SyncToDisk(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

std::string StagingPath(const std::string& path) { return path + ".tmp"; }

bool StageFile(const std::string& path, std::string_view bytes) {
  const std::string staging = StagingPath(path);
  FileDescriptor file(::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) {
    LogError("cannot write \"{0}\": {1}", staging, Reason(errno));
    return false;
  }
  // The replacement keeps the old file's permissions, so a private file stays private.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(file.Get(), old.st_mode & 07777);

  if (!WriteAll(file.Get(), bytes) || !SyncToDisk(file.Get()) || !file.Close()) {
    const int error = errno;
    ::unlink(staging.c_str());
    LogError("cannot write \"{0}\": {1}", staging, Reason(error));
    return false;
  }
  return true;
}

bool CommitStagedFile(const std::string& path) {
  const std::string staging = StagingPath(path);
  if (::rename(staging.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(staging.c_str());
    LogError("cannot replace \"{0}\": {1}", path, Reason(error));
    return false;
  }
  // Without this the rename may still be lost in a power cut, bringing the old file back.
  const std::string folderPath = FolderOf(path);
  FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0 || !SyncToDisk(folder.Get())) {
    // Some file systems cannot flush a folder; the file itself is already replaced.
    if (errno != EINVAL)
      LogWarning("cannot flush the folder \"{0}\": {1}", folderPath, Reason(errno));
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return StageFile(path, bytes) && CommitStagedFile(path);
}

std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno != ENOENT) LogError("cannot read \"{0}\": {1}", path, Reason(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    LogError("cannot read \"{0}\": {1}", path, Reason(errno));
    return std::nullopt;
  }
  // A folder, a pipe or a device under the file's name is never the game's file.
  if (!S_ISREG(info.st_mode)) {
    LogError("cannot read \"{0}\": it is not a regular file", path);
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    LogError("cannot read \"{0}\": {1} bytes is more than the {2} allowed", path, info.st_size,
             maxBytes);
    return std::nullopt;
  }

  // The size is only a hint (the file may change while it is read): read to the end, one
  // byte past it to see the end, and keep to the limit.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      LogError("cannot read \"{0}\": {1}", path, Reason(errno));
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    if (filled > maxBytes) {
      LogError("cannot read \"{0}\": it grew beyond the {1} bytes allowed", path, maxBytes);
      return std::nullopt;
    }
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace pigmenta
