#pragma once
// Catapult: holds the level's shell queue, keeps one shell loaded on its cell, turns the touch
// input's launch signal into a launched shell, tracks the shells in flight and reports every
// change through OnCatapultUpdateEvent.
//
// The queue is split in three: the waiting entries (`Shells`; the loaded shell is not counted
// there), the loaded shell (a pooled object) and the shells in flight (`ActiveShells`). The
// catapult is empty when all three are. The touch input is enabled only while a shell is
// loaded (and the catapult is shown).
//
// Failures are error lines with no further effect. When the pool cannot give a shell the next
// waiting entry is tried; when none can be loaded the catapult counts as having nothing loaded
// (input off), so the failure check of the level still runs. Main thread only.
#include <string>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/KeyedConnections.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "level/catapult/TouchLaunch.h"
#include "level/shells/Shell.h"

namespace pigmenta {

class Catapult final : public Component {
  PG_COMPONENT(Catapult)

 public:
  /// Launch speed fractions below this launch nothing.
  static constexpr float kMinLaunchSpeed = 0.3f;

  /// (IsShootMade, IsOnLaunch, waiting shells, shells in flight, loaded object or null), all
  /// as they stand after the change. The lists are valid during the call only.
  using EventOnCatapultUpdate =
      Event<bool, bool, const std::vector<StrInt>&, const std::vector<Ref<Shell>>&, GameObject*>;
  EventOnCatapultUpdate OnCatapultUpdateEvent;
  /// Forwarded right-direction signal of the touch input.
  Event<> OnRightDirectionChoosedEvent;

  /// The touch input, wired by the catapult's template (required).
  Ref<TouchLaunch> TLObject;
  std::vector<StrInt> Shells;
  std::vector<Ref<Shell>> ActiveShells;
  Ref<GameObject> LoadedShell;
  std::string LoadedShellUID;

  GameObject* GetLoadedShell() const { return LoadedShell.Get(); }

  /// A new queue (a level's start or a retry): the loaded shell is returned and the first one
  /// loaded at scale zero, to appear during Show. Raises no update event.
  void SetShells(const std::vector<StrInt>& ShellsToSet);
  /// More shells; an entry with an empty identifier or a count of 0 or less is refused.
  void AddShell(const StrInt& ShellInfo);
  /// Moves the waiting entry at `OldIndex` to the front and loads its kind. `ShellUIView` is
  /// the display's view of the entry (not used here).
  void RearrangeShellsOrder(Component* ShellUIView, int OldIndex);
  /// Scales in (0.5 s wait, 1 s out-back); the loaded shell appears at 0.7 s, input at 1.5 s.
  void Show();
  /// Input off at once, scales out over 0.8 s and deactivates; nothing when already inactive.
  void Hide();
  /// Returns the shells in flight and the loaded shell to their pools.
  void DestroyActiveShells();

  /// The touch input's release: launches the loaded shell at `SpeedPercent` of 0.3 or more.
  void OnLaunch(Vec2 Direction, float SpeedPercent);
  void OnRightDirChoosed();
  /// A shell in flight ended.
  void OnShellDestroy(Shell* SComp);
  void SendCatapultUpdateEvent(bool IsShootMade, bool IsOnLaunch);

  void Start() override;
  void OnDestroy() override;

 private:
  GameObject* GeShellByType(const std::string& type, bool GetWithAnimation);
  GameObject* GetNextShell(const std::string& NextShellUID, bool GetWithAnimation);
  void PullBackShellFromCatapult();
  void RemoveFromActiveShells(Shell* shell);
  void SetInputEnabled(bool enabled);

  std::vector<Connection> inputConnections_;
  // The shells in flight, each followed until it ends.
  KeyedConnections shellConnections_;
};

PG_REFLECT(Catapult, PG_REQUIRED(TLObject), PG_FIELD(Shells), PG_FIELD(LoadedShell), PG_FIELD(LoadedShellUID))

}  // namespace pigmenta
