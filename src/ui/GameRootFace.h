#pragma once
// GameRootFace: what the menu panels may ask of the game root, which stands on the floor
// above them. The root registers its face in the world's services at start-up; the panels
// reach it through the helpers of ui/GameRootAccess.h, which answer for an absent root.

#include <cstdint>

namespace pigmenta {

class GameRootFace {
 public:
  virtual ~GameRootFace() = default;

  /// Levels completed in the current series.
  virtual int32_t SeriesCount() const = 0;
  /// Whether the last completed level finished a series (the strip shows its diamond).
  virtual bool CanCheckDiamond() const = 0;
  /// Saves what the player has and quits (the exit panel's yes).
  virtual void CloseGame() = 0;
  virtual void OpenPrivacyPage() = 0;
  virtual void OpenStorePage() = 0;
};

}  // namespace pigmenta
