#pragma once
// ChargeLine: the visible line between two linked charges, a pooled "GO_Connection" object.
// It stands at the midpoint of the two, turned so that its up axis points from the first
// to the second, with its sprite stretched along that axis over their distance. It goes
// back to its pool as soon as either charge ends play (goes off, hides, or is destroyed).

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "level/EntryLink.h"

namespace pigmenta {

class LevelEntry;

class ChargeLine final : public EntryLink {
  PG_COMPONENT(ChargeLine)

 public:
  /// The line image; Init sets its drawing height and keeps its width.
  Ref<SpriteRenderer> Sprite;
  /// Drawing height per world unit of distance between the two entries.
  float ScaleCoef = 1.0f;
  /// The two entries it joins (not owned); empty once it has gone back.
  std::vector<Ref<LevelEntry>> ConnectedEntries;

  /// Joins `E1` to `E2` and places the line between them. A missing entry logs
  /// "{0} [ERROR] Bad objects to connect!" and leaves the line as it was.
  void Init(LevelEntry* E1, LevelEntry* E2) override;
  /// Either joined entry ended play: the line leaves both and goes back to its pool.
  void OnLevelEntryDestoryE(LevelEntry* Lentry);
  void OnDestroy() override;

 private:
  void Unsubscribe();

  std::vector<Connection> entryConnections_;
};

PG_REFLECT(ChargeLine, PG_FIELD(Sprite), PG_FIELD(ScaleCoef), PG_FIELD(ConnectedEntries))

}  // namespace pigmenta
