#pragma once
// EntryLink: what the entries need of the line drawn between two linked charges. The
// pooled "GO_Connection" object carries a component derived from it; LevelEntries finds
// that component by this base, so the entries build does not depend on how the line is
// drawn.

#include "engine/scene/Component.h"

namespace pigmenta {

class LevelEntry;

class EntryLink : public Component {
 public:
  /// Joins `E1` and `E2` (both present, neither owned). The line goes back to its pool by
  /// itself once either entry ends play.
  virtual void Init(LevelEntry* E1, LevelEntry* E2) = 0;
};

}  // namespace pigmenta
