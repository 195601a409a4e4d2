#include "level/shells/ShellCarrier.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

void MoveUnderPoolManager(GameObject& object) {
  if (!object.GetComponent<PoolObject>() || !TheObjectPool::Exist()) return;
  object.GetTransform().SetParent(&TheObjectPool::I()->GetTransform(), true);
}

}  // namespace

Shell* ShellCarrier::Carry(size_t index, Transform& at) {
  if (ShellTags.empty()) return nullptr;
  GameObject* object = TheObjectPool::Get(ShellTags[index % ShellTags.size()], at.Position(), at.Rotation());
  if (!object) return nullptr;
  Shell* shell = object->GetComponent<Shell>();
  if (!shell || !Accepts(*shell)) {
    ExtensionMethods::CustomDestroy(object);
    return nullptr;
  }
  carriedConnections_.Add(shell, shell->OnShellDestroyEvent.Connect([this](Shell* ended) { OnCarriedShellDestroy(ended); }));
  ++ActiveShells;
  CurrentShells.emplace_back(shell);
  object->GetTransform().SetParent(&at, true);
  return shell;
}

void ShellCarrier::LaunchCarried(Shell& shell, Vec2 Direction, float SpeedPercent) {
  shell.Launch(Direction, SpeedPercent);
  MoveUnderPoolManager(shell.GetGameObject());
}

void ShellCarrier::OnCarriedShellDestroy(Shell* SComp) {
  // A shell still active on its own was only hidden with the carrier going away above it:
  // it is not back in its pool yet, and the carrier's end returns it.
  if (SComp->GetGameObject().ActiveSelf()) return;
  carriedConnections_.Remove(SComp);
  ActiveShells = std::max(0, ActiveShells - 1);
  if (ActiveShells > 0) return;
  CurrentShells.clear();
  ReturnWhenEmpty();
}

void ShellCarrier::ReturnWhenEmpty() {
  if (ActiveShells > 0 || !GetGameObject().ActiveSelf()) return;
  ExtensionMethods::CustomDestroy(&GetGameObject());
}

void ShellCarrier::ReleaseCarried() {
  // Unsubscribe first: returning a shell raises its destroy event, which must not count
  // down a carrier that is already ending.
  const std::vector<Ref<Shell>> carried = std::move(CurrentShells);
  CurrentShells.clear();
  carriedConnections_.Clear();
  ActiveShells = 0;
  for (const Ref<Shell>& ref : carried) {
    Shell* shell = ref.Get();
    if (!shell) continue;
    if (shell->GetGameObject().ActiveSelf()) {
      MoveUnderPoolManager(shell->GetGameObject());
      ExtensionMethods::CustomDestroy(&shell->GetGameObject());
    }
  }
}

void ShellCarrier::OnEndPlay() {
  BaseEndPlay();
  ReleaseCarried();
}

}  // namespace pigmenta
