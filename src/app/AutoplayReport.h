#pragma once
// AutoplayReport: the `--report FILE` of `--autoplay N`. It watches the level flow every frame
// beside the built-in player (never steering it) and keeps the file up to date after each
// level played, so a run that stops early still leaves what it measured. The file's members are
// described in LevelPlayLog and in the README.

#include <optional>
#include <string>

#include "app/LevelPlayLog.h"
#include "engine/scene/EngineSystem.h"

namespace pigmenta {

class AutoplayReport final : public EngineSystem {
 public:
  /// `seed` is the run's seed, written into the file so its figures can be played again.
  AutoplayReport(std::string path, std::optional<uint64_t> seed);
  /// Writes the last state of the report.
  ~AutoplayReport() override;

  void OnAfterRoutines(World& world) override;

  const LevelPlayLog& Log() const { return log_; }
  /// Writes the file now; false (with an error line) when it cannot be written.
  bool Write() const;

 private:
  std::string path_;
  std::optional<uint64_t> seed_;
  LevelPlayLog log_;
};

/// The level flow of `world` as the report sees it (no level: an empty picture).
PlayObservation ObservePlay(World& world);

}  // namespace pigmenta
