// The settings reader, for every settings record and the language table.
#include <optional>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "config/LocaleData.h"
#include "config/SettingsFile.h"
#include "config/SettingsRecords.h"
#include "state/SaveSettings.h"

namespace {

template <typename T>
void Load(std::string_view text) {
  // A fresh, empty record for each call, so nothing read for one type carries over to the next.
  std::optional<T> record;
  pigmenta::LoadSettingsText(record, "Fuzzed", text);
}

}  // namespace

PG_FUZZ_TARGET(settings, "content/settings/*.json", "content/locale/*.json") {
  const std::string_view text = pigmenta::fuzz::Text(data, size);
  // Each input goes through all the readers, whichever file it came from, so a seed written for
  // one record also tests the others with fields they do not expect.
  Load<pigmenta::GeneralSettings>(text);
  Load<pigmenta::ShellSettings>(text);
  Load<pigmenta::ShopSettings>(text);
  Load<pigmenta::AchievementSettings>(text);
  Load<pigmenta::DailyBonusSettings>(text);
  Load<pigmenta::LocaleData>(text);
  pigmenta::SaveSettings::FromText(text);
  return 0;
}
