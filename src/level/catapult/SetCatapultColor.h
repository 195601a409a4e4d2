#pragma once
// SetCatapultColor: tints the catapult's shoot point, shell cell and band. The colours are
// applied before the first frame and again whenever the primary pointer goes down, so a
// colour scheme changed meanwhile shows at the next touch.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class SetCatapultColor final : public Component {
  PG_COMPONENT(SetCatapultColor)

 public:
  Color CatapultFirstColor = Color::White();   // "_TintColor"
  Color CatapultSecondColor = Color::White();  // "_CenterColor" / the band's "_MiddleColor"
  Ref<Renderer> ShootPointRenderer;
  Ref<Renderer> ShellCellRenderer;
  Ref<Renderer> SnotRenderer;

  void Start() override;
  void Update() override;
  /// Writes the colours into the three renderers' own materials; nothing unless all are set.
  void ApplyColors();
};

PG_REFLECT(SetCatapultColor, PG_FIELD(CatapultFirstColor), PG_FIELD(CatapultSecondColor),
           PG_FIELD(ShootPointRenderer), PG_FIELD(ShellCellRenderer), PG_FIELD(SnotRenderer))

}  // namespace pigmenta
