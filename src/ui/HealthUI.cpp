#include "ui/HealthUI.h"

#include <algorithm>
#include <string>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(HealthUI, PG_FIELD(HealthLabel), PG_FIELD(CurrentHealth), PG_FIELD(MaxHealth))

void HealthUI::Init(int32_t current, const HealthSettingsInfo& settings) {
  MaxHealth = settings.Max;
  SetCurrentHealth(current);
}

void HealthUI::SetCurrentHealth(int32_t current) {
  CurrentHealth = std::max(0, current);
  if (Label* label = HealthLabel.Get()) label->SetText(std::to_string(CurrentHealth));
}

}  // namespace pigmenta
