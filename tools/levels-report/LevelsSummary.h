#pragma once
// LevelsSummary: the figures of each configured level over several seeded runs of the built-in
// player, read from the reports of `pigmenta --autoplay N --report FILE`. Each level is judged
// by its first attempt, the one played with the level's own shells and nothing bought: how
// many shots it took against how many the level gives.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pigmenta::levels {

/// What the curve must show: every level solved with its own shells this often...
constexpr double kTargetSolveShare = 0.8;
/// ...and no level needing this much more (of its shells) than the hardest of the next five.
constexpr double kSpikeMargin = 0.15;
constexpr int kSpikeWindow = 5;
/// An unsolved attempt that broke nothing has no estimate; it is drawn at this ratio.
constexpr double kRatioCeiling = 3.0;

struct LevelFigures {
  int32_t level = 0;
  std::string picture;
  int32_t shotsGiven = 0;
  int32_t runs = 0;
  int32_t solvedOwn = 0;  // first attempts solved within the level's own shells
  /// Shots needed ÷ shots given, one per run, ascending. An unsolved attempt's need is its
  /// shots scaled up to the whole picture (shots ÷ share broken).
  std::vector<double> ratios;
  double meanRetries = 0;
  double meanBought = 0;
  double meanVideos = 0;
  double meanSeconds = 0;
  double meanFirstShotShare = 0;
  /// Harder than the next few levels by more than the margin.
  bool spike = false;

  double Median() const;
  double SolveShare() const { return runs > 0 ? static_cast<double>(solvedOwn) / runs : 0.0; }
  bool MeetsTarget() const { return SolveShare() >= kTargetSolveShare; }
};

/// Shots needed ÷ shots given for one report row (`Levels[i]`), and whether its first
/// attempt was solved within the level's own shells.
double NeedRatio(const nlohmann::json& row, bool* solvedOwn = nullptr);

/// One entry per level number met in any report (gallery plays, level 0, are left out), in
/// level order; each report contributes its first play of each level.
std::vector<LevelFigures> Summarise(const std::vector<nlohmann::json>& reports);

/// The table as Markdown, one row per level, with the seeds named above it.
std::string MarkdownTable(const std::vector<LevelFigures>& levels, const std::vector<uint64_t>& seeds);
/// One line per level that misses the target or spikes; "" when none does.
std::string Verdict(const std::vector<LevelFigures>& levels);

}  // namespace pigmenta::levels
