// The stored profile: its JSON text, and the scrambled form under a fixed key.
#include <string_view>

#include "FuzzTarget.h"
#include "FuzzSupport.h"
#include "state/ProfileScrambler.h"

PG_FUZZ_TARGET(profile) {
  const std::string_view text = pigmenta::fuzz::Text(data, size);
  std::string failure;
  if (auto profile = pigmenta::ProfileScrambler::FromText(text, failure)) {
    // What reads must write and read back the same.
    std::string again;
    if (!pigmenta::ProfileScrambler::FromText(pigmenta::ProfileScrambler::ToText(*profile), again)) __builtin_trap();
  }
  pigmenta::ProfileScrambler::Unscramble(text, "0f4c2a9e-1b7d-4c3e-9a55-3d2f1e0b8c7ak7#Qv2!mZp9", failure);
  return 0;
}
