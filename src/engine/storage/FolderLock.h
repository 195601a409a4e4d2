#pragma once
// FolderLock: one running game per data folder. Two games writing the same preferences
// database and achievement file would overwrite each other's progress, so the second one is
// refused. The lock is an advisory lock (flock) on a file in the folder: the kernel drops it
// when the process ends in any way, a crash included, so a stale lock never locks a player
// out. The lock file itself stays; its presence means nothing.

#include <memory>
#include <string>

namespace pigmenta {

class FolderLock {
 public:
  /// The name of the lock file inside the folder.
  static constexpr const char* kFileName = "pigmenta.lock";

  /// Takes the lock on `folder` without waiting; null with the reason in `why` when another
  /// process holds it or the lock file cannot be opened.
  static std::unique_ptr<FolderLock> TryAcquire(const std::string& folder, std::string& why);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace pigmenta
