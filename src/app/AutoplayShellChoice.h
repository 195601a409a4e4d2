#pragma once
// AutoplayShellChoice: which shell the built-in player puts on the catapult for its next shot,
// among the loaded one and those waiting in the shell column, as a person picks them: the
// rockets or a fan while a big part of the picture is whole, the penetration ball where it
// finds a thick part to cut through, otherwise the plain shell that does most from here. A
// level it keeps failing is played differently each time round: the first way, then with
// the special shells kept for the end, then with whichever shell the aim says does most.
#include <string>
#include <string_view>
#include <vector>

#include "config/SharedTypes.h"

namespace pigmenta {

class AutoplayAim;
class ConfigManager;

class AutoplayShellChoice {
 public:
  /// Whole share of the picture from which a person sends the rockets, or a fan.
  static constexpr float kRocketsShare = 0.5f;
  static constexpr float kFanShare = 0.45f;
  /// The ball goes where it breaks this many times what the best plain shell would, while
  /// this share of the picture is whole.
  static constexpr float kBallGain = 1.5f;
  static constexpr float kBallShare = 0.15f;
  /// The specials kept for the end wait until the whole share is below this.
  static constexpr float kEndShare = 0.3f;
  /// A loaded plain shell stays when it does this share of what the best one would.
  static constexpr float kKeepLoaded = 0.75f;

  /// How a try of the level plays, by the failed tries before it.
  enum class Way { Usual, SpecialsLast, Greedy };
  static Way WayOf(int attempt) { return static_cast<Way>(attempt % 3); }

  /// The kind to load: `loaded` to keep it, or one of `waiting` (entries of 0 or less are not
  /// there). `wholeShare` is the share of the picture still whole.
  static std::string Pick(std::string_view loaded, const std::vector<StrInt>& waiting, const AutoplayAim& aim,
                          float wholeShare, int attempt, const ConfigManager* config);
};

}  // namespace pigmenta
