// pigmenta-bake: turns a level definition and its picture into the level's picture template
// and gallery mesh in a bundle staging folder, with a report and a preview.
//
//   pigmenta-bake content/levels/Apple.json --out build/bundles/poly --reports build/bake-reports

#include <cstdio>
#include <string>

// CLI11's string helpers trip GCC's null-dereference analysis once inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include "BakeFiles.h"
#include "Baker.h"
#include "LevelDefinition.h"
#include "ProgressBar.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  using namespace pigmenta::bake;
  CLI::App app{"Bakes a level picture into its picture template"};
  std::string levelPath, outDir, reportDir;
  int triangles = 0;
  bool json = false, quiet = false, noCheck = false;
  app.add_option("level", levelPath, "Level definition (JSON)")->required()->check(CLI::ExistingFile);
  app.add_option("-o,--out", outDir, "Bundle staging folder (gets templates/ and meshes/)")->required();
  app.add_option("-r,--reports", reportDir, "Folder of the report and preview (default: beside the template)");
  app.add_option("-t,--triangles", triangles, "Override the definition's triangle count")->check(CLI::Range(2, 20000));
  app.add_flag("--json", json, "Write the template and mesh as indented JSON instead of CBOR (for reading)");
  app.add_flag("-q,--quiet", quiet, "No progress bar");
  app.add_flag("--no-check", noCheck, "Write the files even when the picture misses the quality floors (to look at it)");
  CLI11_PARSE(app, argc, argv);

  std::optional<LevelDefinition> level = LoadLevelDefinition(levelPath);
  if (!level) return 1;
  if (triangles > 0) level->triangles = triangles;

  std::optional<BakeResult> result;
  {
    ProgressBar bar(level->uid, !quiet);
    // JSON text has no byte strings: the readable form writes a node per piece and lists.
    result = Bake(*level, [&](int step, int steps) { bar.Update(step, steps); }, json ? DataForm::Readable : DataForm::Packed);
  }
  if (!result) return 1;
  // A picture that misses the floors fails the build here, before anyone plays it.
  const std::vector<std::string> problems = result->report.QualityProblems();
  for (const std::string& problem : problems) pigmenta::LogError("{0}: {1}", levelPath, problem);
  if (!problems.empty() && !noCheck) return 3;
  const BakePaths paths = PathsFor(level->uid, outDir, reportDir.empty() ? outDir + "/templates" : reportDir, json);
  if (!WriteBakeFiles(*result, paths, json)) return 1;
  std::printf("%s\n", result->report.Summary().c_str());
  return 0;
}
