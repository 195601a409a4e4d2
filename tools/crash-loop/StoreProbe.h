#pragma once
// StoreProbe: what the crash loop reads from a data folder's store between kills, without
// writing anything: whether SQLite finds the file whole, and the progress it holds (the
// profile, unscrambled with the store's own install key, and the stamps and counters that pay
// into the wallet: the gift's date, the series count, the daily bonus's last take).

#include <cstdint>
#include <optional>
#include <string>

namespace pigmenta::crashloop {

struct StoreSnapshot {
  bool exists = false;
  /// PRAGMA integrity_check said "ok".
  bool intact = false;
  /// What the check or the open said otherwise.
  std::string problem;
  /// The stored profile text (scrambled, as stored); empty when none.
  std::string profileText;
  /// The profile read from it.
  bool profileReadable = false;
  int32_t currentLevel = 0;
  int32_t totalLevel = 0;
  int32_t gems = 0;
  int32_t health = 0;
  std::string giftDate;
  int64_t seriesCount = 0;
  std::string dailyBonusTaken;
  bool operator==(const StoreSnapshot&) const = default;
};

/// Reads the store file at `path` (read-only; the game may be writing it meanwhile).
/// `checkIntegrity` runs the full integrity check, which is slower than a read.
StoreSnapshot ReadStore(const std::string& path, bool checkIntegrity);

}  // namespace pigmenta::crashloop
