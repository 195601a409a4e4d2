#pragma once
// StateHash: a digest of the world's state that two runs share exactly when they played the
// same: where every live body is and how it moves, which pieces of each picture are broken,
// the wallet and the player's profile. Floats enter bit for bit, so a replay that drifts by
// one rounding anywhere in the physics shows as another hash.
//
// Each part has its own digest too, so a replay that differs says where it went another way.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace pigmenta {

class World;

struct StateHash {
  uint64_t bodies = 0;
  uint64_t pieces = 0;
  uint64_t wallet = 0;
  uint64_t profile = 0;

  /// The digest of the world as it is now (main thread, between frames or in a frame).
  static StateHash Of(const World& world);
  /// All four parts in one, as 16 hexadecimal digits: the dump's "state_hash".
  std::string Text() const;
  /// {"bodies": "...", "pieces": "...", "wallet": "...", "profile": "..."}.
  nlohmann::json PartsJson() const;
};

}  // namespace pigmenta
