/*
 * Once, at start, settles on two gradient colours and a form and puts them into a private copy of
 * the template material, which the image then uses. The colour scheme's entry for the panel wins
 * where it has a value; otherwise the component's own fields stand.
 */
#include "fx/UIBackgroundImage.h"

#include "config/ColorParser.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Null for a value outside the enum's range or without a ConfigManager service; Start then keeps
// the field values.
const UIBackMaterialParams* SchemeEntry(const World& world, UIColorScheme::PanelType type) {
  const auto index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(UIColorScheme::PanelType::Length)) return nullptr;
  const ConfigManager* config = world.Services().Get<ConfigManager>();
  return config ? config->GetBackgroundColors(index) : nullptr;
}

}  // namespace

void UIBackgroundImage::Start() {
  if (const UIBackMaterialParams* entry = SchemeEntry(GetWorld(), PanelType)) {
    if (!entry->ColorBottom.empty()) Color1 = ColorParser::Parse(entry->ColorBottom);
    if (!entry->ColorTop.empty()) Color2 = ColorParser::Parse(entry->ColorTop);
    VerticalRadialSwitch = entry->IsRadial;
  }
  IComp = GetComponent<Image>();
  Image* image = IComp.Get();
  if (!image) {
    LogError("{0} Unable to locate Image Comp!", GetGameObject().Name());
    return;
  }
  if (!MaterialToSetup) {
    LogError("{0} Material is null for the Image!", image->GetGameObject().Name());
    return;
  }
  // Works on a copy, as setting colours on the template itself would also change whatever else
  // uses it.
  auto material = MaterialToSetup->Copy();
  material->SetColor("_Color1", Color1);
  material->SetColor("_Color2", Color2);
  material->SetFloat("_VerticalOrRadial", VerticalRadialSwitch ? -1.0f : 1.0f);
  image->MaterialAsset = std::move(material);
}

}  // namespace pigmenta
