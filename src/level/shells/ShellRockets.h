#pragma once
// ShellRockets: the rockets carrier. When loaded it asks the picture for paths over its
// unbroken parts (cells of 2 x 3.5 world units, at most 10 paths) and takes one rocket per
// path, held under itself so they ride the catapult; launched, all rockets leave at once
// with the same direction and speed fraction, each to follow its own path. A carrier that
// found no path carries nothing and returns itself when launched, so the level can still
// end.
#include "level/shells/ShellCarrier.h"

namespace pigmenta {

class ShellRockets final : public ShellCarrier {
  PG_COMPONENT(ShellRockets)

 public:
  /// Size of the picture cells a path visits, world units.
  static constexpr Vec2 kPathCellSize{2.0f, 3.5f};

  void OnCharge() override;
  /// Only rockets can follow a path.
  bool Accepts(const Shell& shell) const override;
  void Launch(Vec2 Direction, float SpeedPercent) override;
};

PG_REFLECT(ShellRockets, PG_BASE(ShellCarrier))

}  // namespace pigmenta
