#include "app/LevelPlayLog.h"

#include <algorithm>
#include <cmath>

namespace pigmenta {
namespace {
// Dividing by the whole steps keeps 0.48 printed as 0.48, not as its neighbour.
double Rounded(double value, double steps) { return std::round(value * steps) / steps; }
}  // namespace

int32_t LevelPlayLog::Play::ShotsUsed() const {
  int32_t shots = 0;
  for (const Attempt& attempt : attempts) shots += static_cast<int32_t>(attempt.shotShares.size());
  return shots;
}

int32_t LevelPlayLog::Play::ShellsBought() const {
  int32_t bought = 0;
  for (const Attempt& attempt : attempts) bought += attempt.shellsBought;
  return bought;
}

bool LevelPlayLog::Observe(const PlayObservation& seen) {
  if (seen.videoShowing && !videoWasShowing_) {
    // A video between levels (for a life, say) belongs to the level that was last played.
    if (!plays_.empty()) {
      ++plays_.back().videos;
    } else {
      ++videosOutside_;
    }
  }
  videoWasShowing_ = seen.videoShowing;
  if (seen.picture.empty()) return false;

  bool ended = false;
  if (open_) {
    const Play& play = plays_.back();
    if (seen.levelInstance != instance_ || seen.level != play.level || seen.picture != play.picture) {
      open_ = false;  // left unsolved for another level
      ended = true;
    }
  }
  if (!open_) {
    // A solved picture stays on screen until it goes; only a new one starts a play.
    const bool solvedOnScreen = !plays_.empty() && seen.levelInstance == instance_ && plays_.back().solved;
    if (seen.state == LevelState::GAME && seen.totalPieces > 0 && !solvedOnScreen) Begin(seen);
    return ended;
  }
  Follow(seen);
  if (plays_.back().solved) {
    open_ = false;
    ended = true;
  }
  return ended;
}

void LevelPlayLog::Finish() { open_ = false; }

void LevelPlayLog::Begin(const PlayObservation& seen) {
  Play play;
  play.level = seen.level;
  play.picture = seen.picture;
  play.shotsGiven = seen.shotsGiven;
  play.totalPieces = seen.totalPieces;
  play.attempts.emplace_back();
  plays_.push_back(std::move(play));
  open_ = true;
  instance_ = seen.levelInstance;
  shellCeiling_ = seen.shotsGiven;
  last_ = seen;
  last_.shotsMade = 0;
  last_.piecesLeft = seen.totalPieces;
  Follow(seen);
}

void LevelPlayLog::Follow(const PlayObservation& seen) {
  Play& play = plays_.back();
  // A replay restores the picture and zeroes the shot counter, not always in the same frame:
  // the attempt turns over once both have happened.
  const bool fresh = seen.shotsMade == 0 && seen.piecesLeft == seen.totalPieces;
  if (fresh && (!play.attempts.back().shotShares.empty() || play.attempts.back().piecesBroken > 0)) {
    play.attempts.emplace_back();
    shellCeiling_ = seen.shotsGiven;
  }
  if (seen.piecesLeft > last_.piecesLeft) last_.piecesLeft = seen.piecesLeft;
  if (seen.shotsMade < last_.shotsMade) last_.shotsMade = seen.shotsMade;

  Attempt& attempt = play.attempts.back();
  const auto firedBefore = static_cast<int32_t>(attempt.shotShares.size());
  for (int32_t shot = last_.shotsMade; shot < seen.shotsMade; ++shot) attempt.shotShares.push_back(0.0);
  if (seen.piecesLeft < last_.piecesLeft && seen.totalPieces > 0) {
    const int32_t broken = last_.piecesLeft - seen.piecesLeft;
    attempt.piecesBroken += broken;
    if (attempt.shotShares.empty()) attempt.shotShares.push_back(0.0);
    // A shell breaks pieces where it lands, which may be after the next one is fired; the one
    // that just landed was still flying in the frame before.
    const auto fired = static_cast<int32_t>(attempt.shotShares.size());
    const int32_t breaker = std::clamp(firedBefore - last_.shellsInFlight, 0, fired - 1);
    attempt.shotShares[static_cast<size_t>(breaker)] += static_cast<double>(broken) / seen.totalPieces;
  }
  // Shells fired plus shells held only grows when shells come in from outside the level's own.
  const int32_t budget = seen.shellsHeld + seen.shotsMade;
  if (budget > shellCeiling_) {
    const bool failed = seen.state == LevelState::RETRY || last_.state == LevelState::RETRY;
    if (failed && !attempt.shotShares.empty()) {
      attempt.shellsBought += budget - shellCeiling_;
    } else {
      play.extraShells += budget - shellCeiling_;
    }
    shellCeiling_ = budget;
  }
  if (last_.state == LevelState::RETRY && seen.state == LevelState::GAME && seen.shotsMade > 0) ++play.continues;
  if (seen.state == LevelState::GAME && seen.time > last_.time) play.seconds += seen.time - last_.time;
  if (seen.totalPieces > 0 && seen.piecesLeft == 0) attempt.solved = play.solved = true;
  last_ = seen;
}

nlohmann::json LevelPlayLog::ToJson() const {
  nlohmann::json levels = nlohmann::json::array();
  for (const Play& play : plays_) {
    nlohmann::json attempts = nlohmann::json::array();
    for (const Attempt& attempt : play.attempts) {
      nlohmann::json shares = nlohmann::json::array();
      for (const double share : attempt.shotShares) shares.push_back(Rounded(share, 1e4));
      attempts.push_back({{"ShotShares", std::move(shares)},
                          {"Broken", play.totalPieces > 0 ? Rounded(static_cast<double>(attempt.piecesBroken) / play.totalPieces, 1e4) : 0.0},
                          {"ShellsBought", attempt.shellsBought},
                          {"Solved", attempt.solved}});
    }
    levels.push_back({{"Level", play.level},
                      {"Picture", play.picture},
                      {"Solved", play.solved},
                      {"ShotsGiven", play.shotsGiven},
                      {"ShotsUsed", play.ShotsUsed()},
                      {"Retries", play.Retries()},
                      {"Continues", play.continues},
                      {"ShellsBought", play.ShellsBought()},
                      {"ExtraShells", play.extraShells},
                      {"Videos", play.videos},
                      {"Seconds", Rounded(play.seconds, 100)},
                      {"Attempts", std::move(attempts)}});
  }
  return {{"Levels", std::move(levels)}, {"VideosOutsideLevels", videosOutside_}};
}

}  // namespace pigmenta
