// pigmenta-crash-loop: kills the built-in player with SIGKILL at random moments, again and
// again, on one data folder, and checks the store after every kill: SQLite's integrity
// check passes, the profile reads, the level never goes back, the store never returns to a
// state older than one already seen on disk, and no reward is left paid without its gems
// (the gift's date, the series count or the daily bonus's last take moved while the profile
// did not).
//
//   pigmenta-crash-loop GAME DATA_DIR [KILLS] [SEED]
//
// GAME is the pigmenta executable; DATA_DIR should start empty. Prints its figures and
// exits 0 when every check held. Not part of the test run (it takes minutes).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StoreProbe.h"
#include "engine/time/WallClock.h"

namespace {

using pigmenta::crashloop::ReadStore;
using pigmenta::crashloop::StoreSnapshot;
using Clock = std::chrono::steady_clock;

struct Figures {
  int kills = 0;
  int exitedEarly = 0;
  int statesSeen = 0;
  int giftsPaid = 0;
  int seriesPaid = 0;
  int dailyBonusesPaid = 0;
  int firstLevel = 0;
  int lastLevel = 0;
  int integrityFailures = 0;
  int unreadableProfiles = 0;
  int levelsGoneBack = 0;
  int statesGoneBack = 0;
  int rewardsLost = 0;
  int Faults() const { return integrityFailures + unreadableProfiles + levelsGoneBack + statesGoneBack + rewardsLost; }
};

pid_t Start(const std::string& game, const std::string& dataDir, int run) {
  // Each run starts half a day after the one before, so the daily gift is due every other run
  // and the clock never goes back (a date ahead of the clock is reset to today, by design).
  constexpr int64_t kHalfDay = 12 * 3600;
  const std::string clock =
      pigmenta::LocalDateTime::FromSeconds(pigmenta::LocalDateTime{2027, 1, 1, 10, 0, 0}.ToSeconds() + run * kHalfDay)
          .ToIso();
  const std::string seed = std::to_string(run + 1);
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, STDOUT_FILENO);
  ::dup2(quiet, STDERR_FILENO);
  ::execl(game.c_str(), game.c_str(), "--headless", "--fixed-dt", "0.04", "--data-dir", dataDir.c_str(), "--autoplay",
          "1000", "--seed", seed.c_str(), "--clock", clock.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

// The checks between one state seen on disk and the next.
void CheckStep(const StoreSnapshot& before, const StoreSnapshot& after, Figures& figures) {
  if (after.totalLevel < before.totalLevel || after.currentLevel < before.currentLevel) {
    ++figures.levelsGoneBack;
    std::printf("FAULT: the level went back from %d to %d\n", before.totalLevel, after.totalLevel);
  }
  const bool profileSame = after.profileText == before.profileText;
  if (after.giftDate != before.giftDate) {
    ++figures.giftsPaid;
    if (profileSame) {
      ++figures.rewardsLost;
      std::printf("FAULT: the gift's date moved to %s without its gems\n", after.giftDate.c_str());
    }
  }
  if (after.seriesCount < before.seriesCount) {
    ++figures.seriesPaid;
    if (profileSame) {
      ++figures.rewardsLost;
      std::printf("FAULT: a series was counted as paid without its gems\n");
    }
  }
  if (after.dailyBonusTaken != before.dailyBonusTaken) {
    ++figures.dailyBonusesPaid;
    if (profileSame) {
      ++figures.rewardsLost;
      std::printf("FAULT: the daily bonus was taken on %s without its reward\n", after.dailyBonusTaken.c_str());
    }
  }
}

void Observe(const StoreSnapshot& now, std::vector<StoreSnapshot>& history, Figures& figures) {
  if (!now.profileReadable) return;
  if (!history.empty() && now == history.back()) return;
  if (!history.empty()) {
    CheckStep(history.back(), now, figures);
    // Every state seen was on disk; coming back to an older one means a commit was lost.
    if (std::find(history.begin(), history.end() - 1, now) != history.end() - 1 && now.totalLevel < history.back().totalLevel) {
      ++figures.statesGoneBack;
      std::printf("FAULT: the store went back to an older state (level %d)\n", now.totalLevel);
    }
  }
  history.push_back(now);
  ++figures.statesSeen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s GAME DATA_DIR [KILLS] [SEED]\n", argv[0]);
    return 2;
  }
  const std::string game = argv[1];
  const std::string dataDir = argv[2];
  const int kills = argc > 3 ? std::stoi(argv[3]) : 200;
  std::mt19937 rng(argc > 4 ? static_cast<unsigned>(std::stoul(argv[4])) : 1u);
  const std::string store = dataDir + "/preferences.sqlite";
  // From a kill during the boot screen to one a few levels in (a level takes about 10 s here).
  std::uniform_int_distribution<int> lifetimeMs(300, 20000);

  Figures figures;
  std::vector<StoreSnapshot> history;
  const Clock::time_point began = Clock::now();
  for (int run = 0; run < kills; ++run) {
    const pid_t child = Start(game, dataDir, run);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(lifetimeMs(rng));
    bool exited = false;
    while (Clock::now() < deadline && !exited) {
      int status = 0;
      exited = ::waitpid(child, &status, WNOHANG) == child;
      Observe(ReadStore(store, false), history, figures);
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (exited) {
      ++figures.exitedEarly;
    } else {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      ++figures.kills;
    }
    const StoreSnapshot after = ReadStore(store, true);
    if (after.exists && !after.intact) {
      ++figures.integrityFailures;
      std::printf("FAULT: after run %d the store fails its check: %s\n", run, after.problem.c_str());
    }
    if (!after.profileText.empty() && !after.profileReadable) {
      ++figures.unreadableProfiles;
      std::printf("FAULT: after run %d the stored profile does not read\n", run);
    }
    Observe(after, history, figures);
    if (!history.empty() && figures.firstLevel == 0) figures.firstLevel = history.front().totalLevel;
    if (!history.empty()) figures.lastLevel = history.back().totalLevel;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("crash loop: %d kills (%d runs ended by themselves) in %.0f s\n", figures.kills, figures.exitedEarly,
              seconds);
  std::printf("  store states seen: %d; level %d -> %d; gifts paid %d; series paid %d; daily bonuses paid %d\n",
              figures.statesSeen, figures.firstLevel, figures.lastLevel, figures.giftsPaid, figures.seriesPaid,
              figures.dailyBonusesPaid);
  std::printf("  failed integrity checks %d; unreadable profiles %d; levels gone back %d; states gone back %d; "
              "rewards lost %d\n",
              figures.integrityFailures, figures.unreadableProfiles, figures.levelsGoneBack, figures.statesGoneBack,
              figures.rewardsLost);
  return figures.Faults() == 0 ? 0 : 1;
}
