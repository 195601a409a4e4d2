/*
 * Picks the next shell by scoring each available kind once with the aim, then applying the rules
 * of the current try to those scores. The kinds are split into plain and special ones; if one
 * group is missing, the tries no longer differ and the strongest of the other group competes with
 * the loaded shell.
 */
#include "app/AutoplayShellChoice.h"

#include <algorithm>

#include "app/AutoplayAim.h"
#include "app/AutoplayShotModel.h"
#include "common/Constants.h"

namespace pigmenta {
namespace {

struct Option {
  std::string Uid;
  AutoplayShotModel Model;
  int Breaks = 0;
};

const Option* Find(const std::vector<Option>& options, std::string_view uid) {
  for (const Option& option : options) {
    if (option.Uid == uid) return &option;
  }
  return nullptr;
}

// The option that breaks most among those `special` says; ties go to the earlier one (the
// loaded shell comes first, then the column's order).
const Option* Strongest(const std::vector<Option>& options, bool special) {
  const Option* best = nullptr;
  for (const Option& option : options) {
    if (option.Model.IsSpecial() != special) continue;
    if (!best || option.Breaks > best->Breaks) best = &option;
  }
  return best;
}

}  // namespace

std::string AutoplayShellChoice::Pick(std::string_view loaded, const std::vector<StrInt>& waiting,
                                      const AutoplayAim& aim, float wholeShare, int attempt,
                                      const ConfigManager* config) {
  namespace Ids = Constants::ShellUIDs;
  std::vector<Option> options;
  const auto add = [&](std::string_view uid) {
    // A kind is scored once however often it is listed; the loaded one is added first and so keeps
    // its first place.
    if (uid.empty() || Find(options, uid)) return;
    Option option{std::string(uid), AutoplayShotModel::Of(uid, config), 0};
    option.Breaks = aim.Most(option.Model);
    options.push_back(std::move(option));
  };
  add(loaded);
  for (const StrInt& entry : waiting) {
    if (entry.I > 0) add(entry.S);
  }
  if (options.empty()) return std::string(loaded);

  // These pointers look into options, so nothing may be added to it from here on.
  const Option* plain = Strongest(options, false);
  const Option* special = Strongest(options, true);
  const Option* current = Find(options, loaded);
  // Only specials left, or only plain ones: the strongest of them.
  if (!plain || !special) {
    const Option* only = plain ? plain : special;
    // If the strongest breaks 8 pieces, a loaded shell that breaks 6 stays, since 0.75 * 8 = 6.
    if (current && current->Breaks >= kKeepLoaded * only->Breaks) return current->Uid;
    return only->Uid;
  }
  const auto plainOne = [&]() -> std::string {
    // A loaded special never stays here, however much it breaks.
    if (current && !current->Model.IsSpecial() && current->Breaks >= kKeepLoaded * plain->Breaks) return current->Uid;
    return plain->Uid;
  };

  // Tries 0, 1 and 2 play Usual, SpecialsLast and Greedy, and try 3 is Usual again.
  switch (WayOf(attempt)) {
    case Way::Greedy:
      // On equal scores the loaded shell wins, then the plain one.
      if (current && current->Breaks >= std::max(plain->Breaks, special->Breaks)) return current->Uid;
      return special->Breaks > plain->Breaks ? special->Uid : plain->Uid;
    case Way::SpecialsLast:
      return wholeShare < kEndShare ? special->Uid : plainOne();
    case Way::Usual:
      break;
  }
  if (wholeShare >= kRocketsShare && Find(options, Ids::Rockets)) return std::string(Ids::Rockets);
  if (wholeShare >= kFanShare && Find(options, Ids::Fan)) return std::string(Ids::Fan);
  // With a best plain shell of 4 pieces the ball must break at least 6.
  if (const Option* ball = Find(options, Ids::PenetrationBall);
      ball && wholeShare >= kBallShare && ball->Breaks >= kBallGain * plain->Breaks) {
    return ball->Uid;
  }
  return plainOne();
}

}  // namespace pigmenta
