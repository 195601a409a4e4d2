#pragma once
// FaultyDisk: an SQLite VFS named "faulty" over the default one that makes the disk fail on
// demand. Every write, truncation and sync of every file the store opens (the database, its
// WAL), and every growth of the WAL's shared index, counts as one call; from the chosen call on, each fails with the chosen result (a
// full disk stays full: SQLITE_FULL is ENOSPC; SQLITE_IOERR_WRITE is EIO), until Heal().
// Opening a journal can be refused too, as a disk that cannot create a file does.
//
// Preferences::Open(path, FaultyDisk::Name()) puts a store on it. Main thread only, like the
// store; one disk for the whole test program.

#include <sqlite3.h>

#include <string>

namespace pigmenta::testing {

class FaultyDisk {
 public:
  /// The VFS name to open a store with (registering the disk first).
  static std::string Name() {
    Get();
    return kName;
  }

  /// The disk, registered with SQLite on first use.
  static FaultyDisk& Get() {
    static FaultyDisk disk;
    return disk;
  }

  /// Call number `call` (from 1) and every later one fail with `result`; 0 heals.
  void FailFrom(int call, int result = SQLITE_FULL) {
    failFrom_ = call;
    result_ = result;
    calls_ = 0;
  }
  /// Opening a "-wal" file fails (with SQLITE_CANTOPEN) while set.
  void RefuseJournals(bool refuse) { refuseJournals_ = refuse; }
  /// Everything works again; the count starts from 0.
  void Heal() {
    FailFrom(0);
    refuseJournals_ = false;
  }
  /// The writes, truncations and syncs counted since the last FailFrom or Heal.
  int Calls() const { return calls_; }

 private:
  static constexpr const char* kName = "faulty";

  struct File {
    sqlite3_file base;
    sqlite3_file* inner;
  };

  FaultyDisk() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = kName;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/0);
  }

  // True when this call must fail.
  bool Fails() {
    ++calls_;
    return failFrom_ > 0 && calls_ >= failFrom_;
  }

  static sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyDisk& disk = Get();
    File* self = reinterpret_cast<File*>(file);
    self->base.pMethods = nullptr;
    if (disk.refuseJournals_ && (flags & SQLITE_OPEN_WAL)) return SQLITE_CANTOPEN;
    self->inner = reinterpret_cast<sqlite3_file*>(self + 1);
    const int rc = disk.base_->xOpen(disk.base_, name, self->inner, flags, outFlags);
    if (self->inner->pMethods) {
      disk.methods_ = *self->inner->pMethods;
      disk.methods_.xClose = &Close;
      disk.methods_.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Inner(f)->pMethods->xRead(Inner(f), data, amount, offset);
      };
      disk.methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        return Get().Fails() ? Get().result_ : Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
      };
      disk.methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return Get().Fails() ? Get().result_ : Inner(f)->pMethods->xTruncate(Inner(f), size);
      };
      disk.methods_.xSync = [](sqlite3_file* f, int syncFlags) {
        return Get().Fails() ? SQLITE_IOERR_FSYNC : Inner(f)->pMethods->xSync(Inner(f), syncFlags);
      };
      disk.methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Inner(f)->pMethods->xFileSize(Inner(f), size);
      };
      disk.methods_.xLock = [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xLock(Inner(f), lock); };
      disk.methods_.xUnlock = [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xUnlock(Inner(f), lock); };
      disk.methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
      };
      disk.methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
      };
      disk.methods_.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
      disk.methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
      };
      // Growing the shared index is what fails first when a full disk cannot create it.
      disk.methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (extend && Get().Fails()) return SQLITE_IOERR_SHMSIZE;
        return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
      };
      disk.methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
        return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, lockFlags);
      };
      disk.methods_.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
      disk.methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
      };
      // Memory-mapped reads would bypass the counted calls' view of the file; plain reads do.
      disk.methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
      };
      disk.methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
      if (disk.methods_.iVersion > 3) disk.methods_.iVersion = 3;
      self->base.pMethods = &disk.methods_;
    }
    return rc;
  }

  static int Close(sqlite3_file* file) {
    sqlite3_file* inner = Inner(file);
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  int failFrom_ = 0;
  int result_ = SQLITE_FULL;
  int calls_ = 0;
  bool refuseJournals_ = false;
};

}  // namespace pigmenta::testing
