#pragma once
// HealthUI: the health counter among the upper resources: the number of lives beside the
// heart. The refill countdown joins it with the health restore.
#include "config/SettingsRecords.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace pigmenta {

class HealthUI final : public Component {
  PG_COMPONENT(HealthUI)
 public:
  Ref<Label> HealthLabel;
  /// Lives shown, and the most the refill fills up to (0: not known).
  int32_t CurrentHealth = 0;
  int32_t MaxHealth = 0;

  /// Shows `current` lives of the settings' maximum.
  void Init(int32_t current, const HealthSettingsInfo& settings);
  void SetCurrentHealth(int32_t current);
};

}  // namespace pigmenta
