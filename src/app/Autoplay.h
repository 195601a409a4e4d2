#pragma once
// Autoplay: the built-in player of `--autoplay N`. It plays from the menu the way a person
// would, through the same touches scripts use: it accepts the terms, presses Play, takes the
// gift, picks its shell in the shell column (AutoplayShellChoice), aims where the shot breaks
// most (AutoplayAim), shoots and watches the shot land, continues after a solved picture, and
// when it runs out of shells it buys more while it can afford them, else replays, taking the
// replay's free shells for a video when one is offered; it takes today's daily bonus and claims
// finished achievements before the next level. A level it keeps failing is played
// differently every time: other shells first, other aims, a wider spread. Out of lives, it
// buys one with gems, else watches a video for one, else comes back when the next one is due
// (the clock jumps there, with a line saying so). It never touches anything while a video
// plays. Every solved level logs its figures (retries, shells bought, game and wall seconds).
// It quits (status 0) once it has solved N levels, or with status 4 and a line saying why
// when nothing can make progress.

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/EngineSystem.h"

namespace pigmenta {

class AppHost;
class ScriptRunner;
class World;

class Autoplay final : public EngineSystem {
 public:
  /// Nothing happens for this long (no piece broken, no level solved): the player is stuck.
  static constexpr double kStuckSeconds = 120.0;

  Autoplay(AppHost& host, ScriptRunner& runner, int levelsToSolve);

  void OnFrameBegin(World& world) override;

  int Solved() const { return solved_; }

 private:
  /// The next step a player would take now; null to wait a moment.
  nlohmann::json Decide(World& world);
  nlohmann::json DecideInPanel(World& world, std::string_view panel);
  nlohmann::json DecideInLevel(World& world);
  nlohmann::json Shot(World& world);
  /// Logs the figures of the level just solved and starts counting the next one's.
  void CountSolved(World& world, int32_t level);
  /// The offer of a life: buy one with gems, else come back (advance the clock) when the
  /// next one is due; give up only when neither can happen.
  nlohmann::json DecideWithoutLives(World& world);
  void GiveUp(World& world, const std::string& why);

  AppHost& host_;
  ScriptRunner& runner_;
  int levelsToSolve_;
  int solved_ = 0;
  int piecesLeftSeen_ = -1;
  double lastProgressAt_ = 0.0;
  bool solvedCounted_ = false;
  int buyAttempts_ = 0;
  /// The level being played: its failed tries, the shells bought for it, and when it began.
  int attempts_ = 0;
  int boughtShells_ = 0;
  bool retryCounted_ = false;
  double levelStartedAt_ = 0.0;
  std::chrono::steady_clock::time_point levelStartedWall_ = std::chrono::steady_clock::now();
  /// The shot count at the player's last reach for the shell column: one reach per shot, so
  /// a column that does not switch never holds the player up.
  int switchTriedAt_ = -1;
  double lastShotAt_ = -1.0;
  // The solved count when the achievements were last looked at (-1: never).
  int claimVisitAtSolved_ = -1;
  bool done_ = false;
};

}  // namespace pigmenta
