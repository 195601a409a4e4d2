#pragma once
// LevelFlow: what the display and the panels may ask of the level controller. The controller
// (LevelCTR) lives on the floor above them, with the game root; it hands itself to the display
// (UILevelCTR::Init) and the game root registers it in the world's services, where the panels
// find it. Through this face the floors beneath the game root follow a level and steer it
// without naming the game.

#include <cstdint>
#include <string>
#include <vector>

#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "level/LevelTypes.h"

namespace pigmenta {

class GameObject;
class Shell;

class LevelFlow : public Component {
 public:
  using LevelProgressEvent = Event<float, int32_t, int32_t>;
  using CatapultUpdateEvent =
      Event<bool, bool, const std::vector<StrInt>&, const std::vector<Ref<Shell>>&, GameObject*>;

  /// Progress of the current level (Progress 0..1, NumShotsMade, NumPolygonsDestroyed).
  LevelProgressEvent OnLevelProgressEvent;
  /// Catapult changes, forwarded (IsShootMade, IsOnLaunch, Shells, ActiveShells, LoadedShell).
  CatapultUpdateEvent OnCatapultUpdateEvent;

  virtual LevelState CurrentState() const = 0;
  /// Play: the in-game display now (bShowInGameUI) or once the artwork has appeared.
  virtual void StartLevel(bool bShowInGameUI) = 0;
  virtual void StartNextLevel() = 0;
  virtual void RetryLevel() = 0;
  /// The continue button of a solved picture.
  virtual void SetNextLevel() = 0;
  /// The back button during play: one life, the replay menu.
  virtual void LeaveLevel() = 0;
  /// A picture chosen in the gallery (level number 0).
  virtual void StartLevelFromGallery(const std::string& LName) = 0;
  /// A full-screen panel covers (false) or uncovers (true) the game: the catapult follows.
  virtual void SetShow(bool IsShow) = 0;
  virtual void AddShellToCatapult(const std::string& UID, int32_t Amount) = 0;
  /// The extra-shells panel's continue: one entry per bought shell.
  virtual void OnContinueWithExtraShells(const std::vector<std::string>& ExtraShells) = 0;
};

}  // namespace pigmenta
