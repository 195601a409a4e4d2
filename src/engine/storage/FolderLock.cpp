#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace pigmenta {

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::string& folder, std::string& why) {
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  // Close-on-exec: a page or share sheet started from the game must not inherit the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    why = error == EWOULDBLOCK ? "another Pigmenta is already running with this data folder"
                               : std::string("the lock file ") + path + " cannot be locked: " + std::strerror(error);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }  // closing the last descriptor releases the lock

}  // namespace pigmenta
