/*
 * Merges the reports of several runs into one LevelFigures per level, then renders those figures
 * as a Markdown table and as a list of complaints. Summarise collects a NeedRatio from each run,
 * sorts the ratios and averages the totals; only then can it mark spikes, since that compares
 * medians of neighbouring levels. The table and the verdict read the finished figures and change
 * nothing.
 */
#include "LevelsSummary.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace pigmenta::levels {
namespace {
double Mean(double sum, int32_t count) { return count > 0 ? sum / count : 0.0; }
}  // namespace

// Relies on ratios being sorted. An even count averages the middle two: 0.8, 1.0, 1.2, 1.6 gives
// 1.1.
double LevelFigures::Median() const {
  if (ratios.empty()) return 0.0;
  const size_t mid = ratios.size() / 2;
  return ratios.size() % 2 != 0 ? ratios[mid] : 0.5 * (ratios[mid - 1] + ratios[mid]);
}

// Judges the first attempt only. A solved attempt counts its shots as they are: 12 shots with 10
// given is 1.2, and solvedOwn stays false because 12 exceeds 10. An unsolved one is extrapolated
// from the share broken: 9 shots that broke 0.75 would need 12, again 1.2. Rows with nothing to
// judge get the ceiling, which also caps every other result.
double NeedRatio(const nlohmann::json& row, bool* solvedOwn) {
  const int32_t given = row.value("ShotsGiven", 0);
  const nlohmann::json& attempts = row.value("Attempts", nlohmann::json::array());
  if (solvedOwn) *solvedOwn = false;
  if (given <= 0 || !attempts.is_array() || attempts.empty()) return kRatioCeiling;
  const nlohmann::json& first = attempts[0];
  const auto shots = static_cast<double>(first.value("ShotShares", nlohmann::json::array()).size());
  const bool solved = first.value("Solved", false);
  if (solvedOwn) *solvedOwn = solved && shots <= given;
  double needed = shots;
  if (!solved) {
    const double broken = first.value("Broken", 0.0);
    // Nothing broken leaves no rate to extrapolate from, and dividing by zero must be avoided.
    if (!(broken > 0.0)) return kRatioCeiling;
    needed = shots / broken;
  }
  return std::min(needed / given, kRatioCeiling);
}

std::vector<LevelFigures> Summarise(const std::vector<nlohmann::json>& reports) {
  // The map's key order makes the result ascend by level, which the spike check and the plot both
  // depend on.
  std::map<int32_t, LevelFigures> byLevel;
  std::map<int32_t, double> retries, bought, videos, seconds, firstShot;
  for (const nlohmann::json& report : reports) {
    const nlohmann::json levels = report.value("Levels", nlohmann::json::array());
    std::vector<int32_t> seen;
    for (const nlohmann::json& row : levels) {
      const int32_t number = row.value("Level", 0);
      // Only the first row of a level counts within a report, so a run adds at most one ratio per
      // level and runs matches the number of ratios.
      if (number <= 0 || std::find(seen.begin(), seen.end(), number) != seen.end()) continue;
      seen.push_back(number);
      LevelFigures& figures = byLevel[number];
      figures.level = number;
      figures.picture = row.value("Picture", "");
      figures.shotsGiven = row.value("ShotsGiven", 0);
      ++figures.runs;
      bool own = false;
      figures.ratios.push_back(NeedRatio(row, &own));
      if (own) ++figures.solvedOwn;
      retries[number] += row.value("Retries", 0);
      bought[number] += row.value("ShellsBought", 0);
      videos[number] += row.value("Videos", 0);
      seconds[number] += row.value("Seconds", 0.0);
      const nlohmann::json& attempts = row.value("Attempts", nlohmann::json::array());
      // A run without a first shot adds nothing here but still counts in the mean: shares of 0.3
      // and 0.6 plus one such run average 0.3.
      if (!attempts.empty() && !attempts[0].value("ShotShares", nlohmann::json::array()).empty()) {
        firstShot[number] += attempts[0]["ShotShares"][0].get<double>();
      }
    }
  }
  std::vector<LevelFigures> out;
  for (auto& [number, figures] : byLevel) {
    // Median, and the front and back used as minimum and maximum, need this order.
    std::sort(figures.ratios.begin(), figures.ratios.end());
    figures.meanRetries = Mean(retries[number], figures.runs);
    figures.meanBought = Mean(bought[number], figures.runs);
    figures.meanVideos = Mean(videos[number], figures.runs);
    figures.meanSeconds = Mean(seconds[number], figures.runs);
    figures.meanFirstShotShare = Mean(firstShot[number], figures.runs);
    out.push_back(std::move(figures));
  }
  for (size_t i = 0; i < out.size(); ++i) {
    // The negative start marks that no level follows, so the last level is never a spike. The
    // window counts entries in the list, not level numbers, and the hardest of them decides:
    // followed by medians 0.9 and 1.1, a level is measured against 1.1 plus the margin.
    double hardestNext = -1.0;
    for (size_t j = i + 1; j < out.size() && j <= i + kSpikeWindow; ++j) hardestNext = std::max(hardestNext, out[j].Median());
    out[i].spike = hardestNext >= 0.0 && out[i].Median() > hardestNext + kSpikeMargin;
  }
  return out;
}

std::string MarkdownTable(const std::vector<LevelFigures>& levels, const std::vector<uint64_t>& seeds) {
  std::string text = fmt::format("Seeds {0}; each level judged by its first attempt, with its own shells.\n\n",
                                 fmt::join(seeds, ", "));
  text +=
      "| level | picture | shells | shots needed ÷ given (median, min–max) | solved with own shells | retries | bought | "
      "videos | first shot | seconds |\n"
      "|---:|---|---:|---|---:|---:|---:|---:|---:|---:|\n";
  for (const LevelFigures& l : levels) {
    // The warning sign marks a missed target and the triangle a spike; both follow the solved
    // count, as in "3/5 ⚠ ▲".
    const std::string flags = std::string(l.MeetsTarget() ? "" : " ⚠") + (l.spike ? " ▲" : "");
    text += fmt::format("| {0} | {1} | {2} | {3:.2f} ({4:.2f}–{5:.2f}) | {6}/{7}{8} | {9:.1f} | {10:.1f} | {11:.1f} | {12:.0f} % | {13:.0f} |\n",
                        l.level, l.picture, l.shotsGiven, l.Median(), l.ratios.empty() ? 0.0 : l.ratios.front(),
                        l.ratios.empty() ? 0.0 : l.ratios.back(), l.solvedOwn, l.runs, flags, l.meanRetries, l.meanBought,
                        l.meanVideos, 100.0 * l.meanFirstShotShare, l.meanSeconds);
  }
  return text;
}

// Empty when every level meets the target and none is a spike. A level that fails both ways gets
// two lines.
std::string Verdict(const std::vector<LevelFigures>& levels) {
  std::string text;
  for (const LevelFigures& l : levels) {
    if (!l.MeetsTarget()) {
      text += fmt::format("level {0} ({1}): solved with its own shells in {2} of {3} runs, under {4:.0f} %\n", l.level, l.picture,
                          l.solvedOwn, l.runs, 100.0 * kTargetSolveShare);
    }
    if (l.spike) {
      text += fmt::format("level {0} ({1}): needs {2:.2f} of its shells, much more than the next {3} levels\n", l.level, l.picture,
                          l.Median(), kSpikeWindow);
    }
  }
  return text;
}

}  // namespace pigmenta::levels
