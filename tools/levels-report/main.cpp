// pigmenta-levels-report: the table and difficulty curve of the reports of several seeded
// autoplay runs (levels-report.sh makes them and calls this).
//
//   pigmenta-levels-report runs/seed-1.json runs/seed-2.json --png docs/difficulty.png
//
// Prints the Markdown table, then one line per level that misses the target; exits 2 when
// any does, 1 when a report cannot be read.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// CLI11's string helpers trip GCC's null-dereference analysis once inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include <fmt/format.h>

#include "CurvePlot.h"
#include "LevelsSummary.h"

int main(int argc, char** argv) {
  using namespace pigmenta::levels;
  CLI::App app{"Summarises autoplay reports: a table per level and the difficulty curve"};
  std::vector<std::string> reportPaths;
  std::string pngPath, tablePath;
  app.add_option("reports", reportPaths, "Reports of `pigmenta --autoplay N --report FILE`, one per seed")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("--png", pngPath, "Where to draw the difficulty curve");
  app.add_option("--table", tablePath, "Also write the Markdown table to this file");
  CLI11_PARSE(app, argc, argv);

  std::vector<nlohmann::json> reports;
  std::vector<uint64_t> seeds;
  for (const std::string& path : reportPaths) {
    std::ifstream file(path);
    nlohmann::json report = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
    if (report.is_discarded() || !report.is_object() || !report.contains("Levels")) {
      std::fprintf(stderr, "%s is not an autoplay report\n", path.c_str());
      return 1;
    }
    if (report.value("Seed", nlohmann::json()).is_number_unsigned()) seeds.push_back(report["Seed"].get<uint64_t>());
    reports.push_back(std::move(report));
  }
  const std::vector<LevelFigures> levels = Summarise(reports);
  const std::string table = MarkdownTable(levels, seeds);
  std::fputs(table.c_str(), stdout);
  if (!tablePath.empty()) {
    std::ofstream out(tablePath);
    out << table;
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", tablePath.c_str());
      return 1;
    }
  }
  if (!pngPath.empty()) {
    const std::string title = fmt::format("Shots needed ÷ shots given per level: median and spread over seeds {0}", fmt::join(seeds, ", "));
    if (!DrawCurve(levels, title, pngPath)) return 1;
  }
  const std::string verdict = Verdict(levels);
  std::fputs(verdict.empty() ? "\nEvery level meets the target.\n" : ("\n" + verdict).c_str(), stdout);
  return verdict.empty() ? 0 : 2;
}
