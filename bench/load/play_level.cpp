// play_level LEVEL [--seconds S] [--width W --height H]
//
// The headless game playing one level as a player who got that far: a fresh data folder is
// given a profile at LEVEL (a first run goes through the start and saves it), then a second
// run starts the game on it and the built-in player plays the level (as --autoplay 1 with
// --seed 3 and --fixed-dt 0.02), for at most S seconds of game time (default: until the
// level is over). Prints
//   play_level level=N picture=NAME frames=F seconds=T
// It is what bench/game-heap runs under massif, so the heap of a real play of the largest
// picture (Peacock, level 44) can be measured; a small window (the default is 270 x 480)
// keeps the software rasteriser's share of a slow run small without changing the game's
// own memory. Run from the build tree (bench/play_level): the bundles are read from ../data.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/FLevelInfo.h"
#include "state/SaveManager.h"
#include "state/UserProfile.h"

namespace {

using namespace pigmenta;

template <typename Number>
bool ReadNumber(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

AppOptions Options(const std::filesystem::path& data, int width, int height) {
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.seed = 3;
  options.width = width;
  options.height = height;
  options.dataDir = data.string();
  options.autoplay = 1;
  return options;
}

// The first run: through the start to the game scene, where the profile is set and saved.
bool PlaceProfile(const AppOptions& options, int level) {
  AppHost host(options);
  if (!host.Start()) return false;
  bool placed = false;
  while (host.RunOneFrame()) {
    PigmentaGame* game = PigmentaGame::Exist() ? PigmentaGame::I() : nullptr;
    UserProfile* user = game ? game->User.get() : nullptr;
    SaveManager* store = game ? game->SaveManager.Get() : nullptr;
    if (!placed && user && store && host.GetWorld().SceneName() == "InGame") {
      user->CurrentLevel = user->TotalLevel = level;
      store->Save(user);
      host.RequestExit(0);
      placed = true;
    }
  }
  return placed;
}

}  // namespace

int main(int argc, char** argv) {
  int level = 0;
  double seconds = 0.0;
  int width = 270;
  int height = 480;
  bool ok = argc >= 2 && ReadNumber(std::string_view(argv[1]), level) && level > 0;
  for (int i = 2; ok && i + 1 < argc; i += 2) {
    const std::string_view option(argv[i]);
    const std::string_view value(argv[i + 1]);
    if (option == "--seconds") {
      ok = ReadNumber(value, seconds) && seconds > 0.0;
    } else if (option == "--width") {
      ok = ReadNumber(value, width) && width >= 200;
    } else if (option == "--height") {
      ok = ReadNumber(value, height) && height >= 200;
    } else {
      ok = false;
    }
  }
  if (!ok || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s LEVEL [--seconds S] [--width W --height H]  (a level from 1, e.g. 44)\n",
                 argv[0]);
    return 2;
  }
  SetConsoleLogLevel(LogLevel::Error);
  const auto data = std::filesystem::temp_directory_path() / ("pigmenta-play-level-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  AppOptions options = Options(data, width, height);
  int status = 1;
  if (!PlaceProfile(options, level)) {
    std::fprintf(stderr, "play_level: the game did not reach its game scene\n");
  } else {
    if (seconds > 0.0) options.maxSeconds = seconds;
    AppHost host(options);
    if (host.Start()) {
      std::string picture;
      uint64_t frames = 0;
      while (host.RunOneFrame()) {
        ++frames;
        const auto* controller = picture.empty() ? host.GetWorld().FindObjectOfType<LevelCTR>() : nullptr;
        const FLevelInfo* info = controller ? controller->CurrentLevelInfo() : nullptr;
        if (info) picture = info->UID;
      }
      std::printf("play_level level=%d picture=%s frames=%llu seconds=%.2f\n", level, picture.c_str(),
                  static_cast<unsigned long long>(frames), static_cast<double>(frames) * 0.02);
      status = 0;
    }
  }
  std::filesystem::remove_all(data);
  return status;
}
