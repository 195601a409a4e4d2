/*
 * Feeds shells from a waiting queue to the loaded slot and from there into flight. GetNextShell
 * takes from the front of the queue, GeShellByType fetches the pooled object, and OnLaunch moves
 * it to ActiveShells and loads the next one. Each launched shell's end signal comes back through
 * OnShellDestroy, which drops it from the flying list. State changes come before the update event,
 * so listeners read the lists as they stand afterwards. Shells, LoadedShell and LoadedShellUID
 * have to change together, because reordering uses the identifier to count the loaded shell back
 * in.
 */
#include "level/catapult/Catapult.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "services/PoolExtensionMethods.h"
#include "services/SoundManager.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

void Catapult::Start() {
  TouchLaunch* input = TLObject.Get();
  // The second test keeps a repeated Start from connecting the handlers twice, which would handle
  // one release as two launches.
  if (!input || !inputConnections_.empty()) return;
  inputConnections_.push_back(
      input->OnTouchLauchEvent.Connect([this](Vec2 direction, float speed) { OnLaunch(direction, speed); }));
  inputConnections_.push_back(input->OnRightDirChoosedEvent.Connect([this] { OnRightDirChoosed(); }));
}

void Catapult::OnDestroy() {
  inputConnections_.clear();
  shellConnections_.Clear();
}

void Catapult::SetInputEnabled(bool enabled) {
  if (TouchLaunch* input = TLObject.Get()) input->SetEnabled(enabled);
}

void Catapult::SendCatapultUpdateEvent(bool IsShootMade, bool IsOnLaunch) {
  OnCatapultUpdateEvent.Raise(IsShootMade, IsOnLaunch, Shells, ActiveShells, LoadedShell.Get());
}

GameObject* Catapult::GeShellByType(const std::string& type, bool GetWithAnimation) {
  GameObject* object = TheObjectPool::Get(type, GetTransform().Position(), GetTransform().Rotation());
  if (object) {
    if (Shell* shell = object->GetComponent<Shell>()) {
      shell->OnCharge();
      if (GetWithAnimation) shell->SetAppearAnimation(true);
    }
  }
  // Kept in step with the returned object: when the pool gives nothing the identifier is empty, so
  // PullBackShellFromCatapult adds nothing to the queue.
  LoadedShellUID = object ? type : std::string();
  return object;
}

GameObject* Catapult::GetNextShell(const std::string& /*NextShellUID*/, bool GetWithAnimation) {
  GameObject* object = nullptr;
  // A kind the pool cannot give is skipped for the next one, so the level never stalls with
  // shells still waiting and nothing loaded.
  while (!object && !Shells.empty()) {
    // Copied, because the front entry may be erased before the identifier is used.
    const std::string type = Shells.front().S;
    // One shell is taken off the count: an entry of 3 becomes 2, and an entry of 1 is removed.
    // This happens before the pool is asked, so a failed fetch uses up its shell too and the loop
    // is sure to end.
    if (Shells.front().I > 1) {
      --Shells.front().I;
    } else {
      Shells.erase(Shells.begin());
    }
    object = GeShellByType(type, GetWithAnimation);
  }
  SetInputEnabled(object != nullptr);
  return object;
}

void Catapult::AddShell(const StrInt& ShellInfo) {
  if (ShellInfo.I <= 0 || ShellInfo.S.empty()) {
    LogError("{0} Trying to add Invalid Shells", GetGameObject().Name());
    return;
  }
  // Merges with the last entry only, which keeps the firing order: adding one A to A2, B1 gives
  // A2, B1, A1.
  if (!Shells.empty() && Shells.back().S == ShellInfo.S) {
    Shells.back().I += ShellInfo.I;
  } else {
    Shells.push_back(ShellInfo);
  }
  // With nothing loaded, a shell is taken at once, so the event already reports it as loaded and
  // not as waiting.
  if (!LoadedShell) LoadedShell = GetNextShell({}, true);
  SendCatapultUpdateEvent(false, false);
}

void Catapult::SetShells(const std::vector<StrInt>& ShellsToSet) {
  Shells = ShellsToSet;
  if (LoadedShell) ExtensionMethods::CustomDestroy(LoadedShell.Get());
  LoadedShell = GetNextShell({}, false);
  if (GameObject* loaded = LoadedShell.Get()) loaded->GetTransform().SetLocalScale(Vec3(0.0f));
}

void Catapult::OnLaunch(Vec2 Direction, float SpeedPercent) {
  // A weak pull, such as 0.29, keeps the shell loaded and still reports the release, with
  // IsShootMade false.
  if (SpeedPercent < kMinLaunchSpeed) {
    SendCatapultUpdateEvent(false, true);
    return;
  }
  GameObject* loaded = LoadedShell.Get();
  if (!loaded) {
    LogError("{0} [ERROR] No Loaded Shell!", GetGameObject().Name());
    return;
  }
  Shell* shell = loaded->GetComponent<Shell>();
  if (!shell) {
    LogError("{0} The loaded object {1} has no Shell component; skipped", GetGameObject().Name(), loaded->Name());
    return;
  }
  shell->SetPosition(GetTransform().Position());
  shell->Launch(Direction, SpeedPercent);
  // Keyed by the shell, so OnShellDestroy can drop this one connection and a reused pooled shell
  // does not report twice.
  shellConnections_.Add(shell, shell->OnShellDestroyEvent.Connect([this](Shell* ended) { OnShellDestroy(ended); }));
  ActiveShells.emplace_back(shell);
  LoadedShell.Reset();
  LoadedShell = GetNextShell({}, true);
  SendCatapultUpdateEvent(true, true);
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(SoundType::CATAPULT_LAUNCH);
}

void Catapult::OnRightDirChoosed() { OnRightDirectionChoosedEvent.Raise(); }

void Catapult::OnShellDestroy(Shell* SComp) {
  shellConnections_.Remove(SComp);
  RemoveFromActiveShells(SComp);
  SendCatapultUpdateEvent(false, false);
}

void Catapult::RemoveFromActiveShells(Shell* shell) {
  const auto it = std::find_if(ActiveShells.begin(), ActiveShells.end(),
                               [shell](const Ref<Shell>& active) { return active.Get() == shell; });
  // An unknown shell leaves the list as it was; OnShellDestroy still sends its update.
  if (it == ActiveShells.end()) {
    LogError("[ERROR {0} Trying to remove shell but it is not in the active shells in th elist! {1}",
             GetGameObject().Name(), shell->GetGameObject().Name());
    return;
  }
  ActiveShells.erase(it);
}

void Catapult::PullBackShellFromCatapult() {
  if (!LoadedShell || LoadedShellUID.empty()) return;
  const auto it = std::find_if(Shells.begin(), Shells.end(), [this](const StrInt& e) { return e.S == LoadedShellUID; });
  if (it != Shells.end()) {
    ++it->I;
  } else {
    // Appended at the back, so the index RearrangeShellsOrder is holding still points at the same
    // entry.
    Shells.push_back({LoadedShellUID, 1});
  }
}

void Catapult::RearrangeShellsOrder(Component* /*ShellUIView*/, int OldIndex) {
  if (OldIndex < 0 || OldIndex >= static_cast<int>(Shells.size())) {
    LogError("Rearranging Error!");
    return;
  }
  // The copy stays correct through the pull-back, which changes the count of the loaded kind only,
  // and that differs from the picked one. With A2, B3 waiting and A loaded, picking index 1 gives
  // A3, loads B and leaves B2, A3.
  StrInt picked = Shells[OldIndex];
  // When the picked kind is already loaded, the entry just moves to the front and its count is
  // unchanged.
  if (picked.S != LoadedShellUID) {
    PullBackShellFromCatapult();
    if (LoadedShell) ExtensionMethods::CustomDestroy(LoadedShell.Get());
    LoadedShell = GeShellByType(picked.S, false);
    SetInputEnabled(LoadedShell.Get() != nullptr && GetGameObject().ActiveInHierarchy());
    if (picked.I == 1) {
      Shells.erase(Shells.begin() + OldIndex);
      SendCatapultUpdateEvent(false, false);
      return;
    }
    --picked.I;
  }
  Shells.erase(Shells.begin() + OldIndex);
  Shells.insert(Shells.begin(), picked);
  SendCatapultUpdateEvent(false, false);
}

void Catapult::DestroyActiveShells() {
  // The loop walks a copy, so an OnShellDestroy raised while shells are being returned can erase
  // from ActiveShells without upsetting the iteration.
  const std::vector<Ref<Shell>> flying = ActiveShells;
  for (const Ref<Shell>& shell : flying) {
    if (shell) ExtensionMethods::CustomDestroy(&shell->GetGameObject());
  }
  if (LoadedShell) ExtensionMethods::CustomDestroy(LoadedShell.Get());
  // The returned object may be handed out again elsewhere: never act on it later.
  LoadedShell.Reset();
  LoadedShellUID.clear();
}

void Catapult::Show() {
  SendCatapultUpdateEvent(false, false);
  // Set before activation, so the catapult does not show at its old size first.
  GetTransform().SetLocalScale(Vec3(0.0f));
  GetGameObject().SetActive(true);
  Sequence timeline = CreateSequence(GetGameObject());
  timeline.AppendInterval(0.5f);
  timeline.Append(TweenScale(GetTransform(), 1.0f, 1.0f).SetEase(Ease::OutBack));
  // The loaded shell is looked up when the callback runs, since it may have been replaced after
  // Show was called.
  timeline.InsertCallback(0.7f, [this] {
    GameObject* loaded = LoadedShell.Get();
    if (Shell* shell = loaded ? loaded->GetComponent<Shell>() : nullptr) shell->SetAppearAnimation(true);
  });
  timeline.OnComplete([this] { SetInputEnabled(LoadedShell.Get() != nullptr); });
  SendCatapultUpdateEvent(false, false);
}

void Catapult::Hide() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  SetInputEnabled(false);
  // Deactivation waits for the end of the tween; doing it at once would hide the catapult before
  // the animation is seen.
  TweenScale(GetTransform(), 0.0f, 0.8f).SetEase(Ease::InBack).OnComplete([this] { GetGameObject().SetActive(false); });
  GameObject* loaded = LoadedShell.Get();
  if (Shell* shell = loaded ? loaded->GetComponent<Shell>() : nullptr) shell->SetAppearAnimation(false);
}

}  // namespace pigmenta
