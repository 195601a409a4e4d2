#pragma once
// AchievementsNotification: the badge on the achievements button, shown while a finished
// achievement waits to be claimed. It recounts whenever it is shown and whenever an
// achievement finishes or is claimed.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class AchievementsNotification final : public Component {
  PG_COMPONENT(AchievementsNotification)
 public:
  /// The badge itself.
  Ref<GameObject> Container;

  void OnEnable() override;
  void OnDisable() override;
  /// Shows the badge exactly when some achievement is finished and not claimed.
  void Recount();

 private:
  Connection finishConnection_;
  Connection claimedConnection_;
};

}  // namespace pigmenta
