#pragma once
// The command line of `pigmenta` (see README and DESIGN section 8).

#include <cstdint>
#include <optional>
#include <string>

namespace pigmenta {

struct AppOptions {
  std::string dataDir;               // persistent data folder; empty: the per-user folder
  std::string cacheDir;              // temporary cache folder; empty: the per-user cache
  bool headless = false;             // offscreen rendering, silent audio, no window
  std::optional<double> fixedDt;     // every frame advances game time by exactly this
  std::optional<uint64_t> seed;      // seed of every random draw
  std::string clock;                 // the wall clock's start, ISO 8601
  std::string lang;                  // "en" or "ru": the system language the game sees
  std::string script;                // automation script to run, then quit
  int autoplay = 0;                  // levels the built-in player solves, then quits
  std::string report;                // the built-in player's report of each level (AutoplayReport.h)
  std::optional<double> maxSeconds;  // quit after this much game time
  std::string screenshot;            // PNG of the last frame, written when quitting
  std::string frameStats;            // CSV of every frame's cost (FrameStats.h)
  std::string sandbox;               // a sandbox scene by name, or "list"
  std::string contentDir;            // the shipped data folder with the bundles; empty: found
  bool unpackedContent = false;      // developer option: read the unpacked bundle folders
  std::string network;               // "on" / "off": the connectivity answer without asking; empty: a real check
  std::string videos = "ready";      // the simulated rewarded video: "ready", "none" or "dismiss"
  std::string safeArea;              // "left,right,top,bottom" insets in screen pixels (try a notch)
  std::string importFile;            // a player's picture to bake into a gallery level, then quit
  std::string importName;            // the imported picture's name; empty: from the file's name
  int width = 540;                   // window size in points (portrait)
  int height = 960;
};

/// Parses argv. Returns the exit status to stop with (help, bad options), or nothing to run.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options);

}  // namespace pigmenta
