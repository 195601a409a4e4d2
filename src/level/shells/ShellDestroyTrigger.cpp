#include "level/shells/ShellDestroyTrigger.h"

#include "engine/physics/PhysicsReports.h"
#include "engine/scene/GameObject.h"
#include "level/shells/Shell.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {

void ShellDestroyTrigger::OnTriggerEnter2D(const TriggerReport& report) {
  // The shell's collider may sit on a child of the shell's object.
  Shell* shell = report.otherObject->GetComponentInParent<Shell>();
  if (shell) ExtensionMethods::CustomDestroy(&shell->GetGameObject());
}

}  // namespace pigmenta
