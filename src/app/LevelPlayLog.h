#pragma once
// LevelPlayLog: what the report of `--autoplay N --report FILE` says about each level played,
// built from one observation of the level flow per frame. Watching the flow from outside
// (rather than hooking each place that changes it) keeps the built-in player and the level code
// unaware of the report; the price is that each figure is read off its visible effect: a
// retry is a fresh picture with the shot counter back at zero, a bought shell is one that
// enters the catapult while the level stands failed, and a video is one show of the ad front.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelTypes.h"

namespace pigmenta {

/// The level flow as one frame leaves it.
struct PlayObservation {
  double time = 0;  // game seconds
  /// The level on screen; an empty picture means none (boot screen, between levels).
  int32_t level = 0;
  std::string picture;
  /// Tells two plays of one picture apart (the level object's identity).
  uint64_t levelInstance = 0;
  LevelState state = LevelState::START;
  int32_t shotsGiven = 0;  // the level's own shells
  int32_t shotsMade = 0;   // the controller's count, back to 0 on a retry
  int32_t piecesLeft = 0;
  int32_t totalPieces = 0;
  int32_t shellsHeld = 0;  // waiting in the queue plus the loaded one
  int32_t shellsInFlight = 0;
  bool videoShowing = false;
};

class LevelPlayLog {
 public:
  /// One fresh picture played until it was solved, abandoned or replayed.
  struct Attempt {
    /// Share of the picture broken by each shot: pieces that break are put down to the oldest
    /// shot still flying, or to the last one fired once none is.
    std::vector<double> shotShares;
    int32_t piecesBroken = 0;
    int32_t shellsBought = 0;
    bool solved = false;
  };
  struct Play {
    int32_t level = 0;
    std::string picture;
    int32_t shotsGiven = 0;
    int32_t totalPieces = 0;
    int32_t continues = 0;
    int32_t extraShells = 0;  // gifts and bonuses: shells beyond the own ones, not bought
    int32_t videos = 0;
    double seconds = 0;
    bool solved = false;
    std::vector<Attempt> attempts;

    int32_t ShotsUsed() const;
    int32_t ShellsBought() const;
    int32_t Retries() const { return attempts.empty() ? 0 : static_cast<int32_t>(attempts.size()) - 1; }
  };

  /// Feeds one frame. Returns true when a play has just ended (solved, or left for another).
  bool Observe(const PlayObservation& seen);
  /// Ends the play on screen as it stands (the run is over).
  void Finish();

  const std::vector<Play>& Plays() const { return plays_; }
  /// Videos watched with no level played yet (at the start, for a life).
  int32_t VideosOutsideLevels() const { return videosOutside_; }

  nlohmann::json ToJson() const;

 private:
  void Begin(const PlayObservation& seen);
  void Follow(const PlayObservation& seen);
  Play* Current() { return open_ ? &plays_.back() : nullptr; }

  std::vector<Play> plays_;
  bool open_ = false;
  uint64_t instance_ = 0;
  PlayObservation last_;
  int32_t shellCeiling_ = 0;  // the most shells the attempt has had to fire, own ones included
  bool videoWasShowing_ = false;
  int32_t videosOutside_ = 0;
};

}  // namespace pigmenta
