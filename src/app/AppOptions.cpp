/*
 * Turns argv into an AppOptions, with one CLI11 option bound to each field it fills. Checks
 * attached to the options refuse bad values during the parse, so the app starts only with values
 * that passed them. Fields whose option is not given keep the defaults from the struct, and
 * several of those, such as an empty string or an unset optional, tell AppHost to choose for
 * itself. Clock and safe area are only checked here: they stay text, and AppHost parses them
 * again.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

#include "engine/time/WallClock.h"

namespace pigmenta {
namespace {

// CLI11's range checks compare, and every comparison with nan is false: nan would pass.
const CLI::Validator Finite(
    [](const std::string& text) {
      // A CLI11 validator returns an empty string to accept and a message to refuse. Text that is
      // no number at all fails the cast and gets the same message as "nan" or "inf".
      double value = 0.0;
      const bool number = CLI::detail::lexical_cast(text, value);
      return number && std::isfinite(value) ? std::string() : std::string("not a finite number: " + text);
    },
    "FINITE");

const CLI::Validator NonEmpty([](const std::string& text) { return text.empty() ? "must not be empty" : ""; },
                              "NONEMPTY");

}  // namespace

// The options bind to the caller's struct by reference, so it is written during the parse, and may
// be partly filled when a status comes back.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options) {
  CLI::App cli{"Pigmenta: break the low-poly picture into colour with a catapult."};
  // Later options inherit these defaults, so this must precede the first add_option. It makes the
  // help show each field's initial value, such as 540 for --width.
  cli.option_defaults()->always_capture_default();
  // An empty name must not quietly mean the player's real folder.
  cli.add_option("--data-dir", options.dataDir, "persistent data folder (preferences, achievements)")
      ->check(NonEmpty);
  cli.add_option("--cache-dir", options.cacheDir, "temporary cache folder");
  cli.add_flag("--headless", options.headless, "offscreen rendering and silent audio; no window");
  cli.add_option("--fixed-dt", options.fixedDt, "every frame advances game time by exactly S seconds (headless default 0.02)")
      ->check(Finite & CLI::Range(0.0001, 0.1));
  cli.add_option("--seed", options.seed, "seed of every random draw");
  cli.add_option("--clock", options.clock, "the local wall clock starts at TIME (e.g. 2027-01-05T09:30:00)")
      ->check([](const std::string& text) {
        return LocalDateTime::ParseIso(text) ? std::string() : std::string("not an ISO 8601 local time");
      });
  cli.add_option("--lang", options.lang, "the system language the game sees")->check(CLI::IsMember({"en", "ru"}));
  cli.add_option("--script", options.script, "runs an automation script, then quits")->check(CLI::ExistingFile);
  // The pointer is kept so that --report can demand this option. 0 is accepted and means no
  // built-in player, as AppHost tests for more than 0.
  CLI::Option* autoplay = cli.add_option("--autoplay", options.autoplay, "a built-in player plays N levels, then quits")
                              ->check(CLI::NonNegativeNumber);
  cli.add_option("--report", options.report, "with --autoplay: writes what happened in each level played to FILE (JSON)")
      ->needs(autoplay);
  // Zero is refused: a limit of 0 would end the run with its first frame.
  cli.add_option("--max-seconds", options.maxSeconds, "quits after S seconds of game time")
      ->check(Finite & CLI::PositiveNumber);
  cli.add_option("--screenshot", options.screenshot, "writes a PNG of the last frame when quitting");
  cli.add_option("--frame-stats", options.frameStats,
                 "writes one CSV line per frame: wall and main-thread CPU time, draw calls, bytes uploaded");
  cli.add_option("--sandbox", options.sandbox, "runs a sandbox scene by name; \"list\" prints the names");
  cli.add_option("--content-dir", options.contentDir, "the folder holding general.bundle and poly.bundle");
  cli.add_flag("--unpacked-content", options.unpackedContent,
               "developer option: read the build's unpacked bundle folders instead of the archives");
  // The check applies to a given value only, so the default empty string, which selects the real
  // check, passes without being in the list.
  cli.add_option("--network", options.network,
                 "answers the connectivity check without the network (default: a real HTTPS check)")
      ->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--videos", options.videos, "the simulated rewarded video always loads, never loads, or is closed early")
      ->check(CLI::IsMember({"ready", "none", "dismiss"}));
  cli.add_option("--safe-area", options.safeArea, "unsafe screen edges in pixels: LEFT,RIGHT,TOP,BOTTOM (a notch)")
      ->check([](const std::string& text) {
        float l = 0, r = 0, t = 0, b = 0;
        char extra = 0;
        // The trailing %c catches leftovers: "0,0,90,40" converts 4 items and passes, "0,0,90,40x"
        // converts 5 and "0,0,90" only 3, so both are refused. The >= 0 tests also turn away nan.
        const bool ok = std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &l, &r, &t, &b, &extra) == 4 && l >= 0 && r >= 0 &&
                        t >= 0 && b >= 0;
        return ok ? std::string() : std::string("four non-negative numbers, e.g. 0,0,90,40");
      });
  auto* importOption = cli.add_option("--import", options.importFile,
                                      "bakes a PNG, JPEG or SVG picture into a level of the gallery's \"My pictures\", then quits");
  cli.add_option("--name", options.importName, "the imported picture's name (default: the file's name)")
      ->needs(importOption);
  cli.add_option("--width", options.width, "window width in points")->check(CLI::Range(200, 4000));
  cli.add_option("--height", options.height, "window height in points")->check(CLI::Range(200, 4000));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 throws for --help too, not just for errors. exit prints the help or the message and
    // returns the status, which is 0 for help.
    return cli.exit(error);
  }
  return std::nullopt;
}

}  // namespace pigmenta
