#pragma once
// UIBackgroundImage: gives the UI image on its object a two-colour gradient material,
// vertical or radial, with the colour scheme's colours for its kind of panel.

#include <memory>

#include "config/SettingsRecords.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace pigmenta {

class UIBackgroundImage final : public Component {
  PG_COMPONENT(UIBackgroundImage)

 public:
  /// Gradient material template ("_Color1", "_Color2", "_VerticalOrRadial"); the image gets a copy.
  std::shared_ptr<Material> MaterialToSetup;
  /// Top (or centre) colour.
  Color Color2{0.16f, 0.56f, 0.56f, 1.0f};
  /// Bottom (or rim) colour.
  Color Color1{0.1725f, 0.4039f, 0.5568f, 1.0f};
  /// True selects the radial form.
  bool VerticalRadialSwitch = true;
  /// Which entry of the colour scheme applies.
  UIColorScheme::PanelType PanelType = UIColorScheme::PanelType::POP_UP;
  /// The image on the same object (found before the first frame).
  Ref<Image> IComp;

  void Start() override;
};

PG_REFLECT(UIBackgroundImage, PG_FIELD(MaterialToSetup), PG_FIELD(Color2), PG_FIELD(Color1),
           PG_FIELD(VerticalRadialSwitch), PG_FIELD(PanelType), PG_FIELD(IComp))

}  // namespace pigmenta
