/*
 * Looks up shop entries by SKU with a linear scan in list order.
 */
#include "config/SettingsRecords.h"

namespace pigmenta {

const ShopEntryInfo* ShopSettings::GetBySKU(const std::string& sku) const {
  if (sku.empty()) return nullptr;
  for (const ShopEntryInfo& entry : Entries) {
    if (entry.SKU == sku) return &entry;
  }
  return nullptr;
}

}  // namespace pigmenta
