/*
 * Pushes a two-colour scheme into three renderers, as sprite tints and as shader colours. Start
 * and every detected press go through the same ApplyColors, which rewrites all the values, so
 * repeating it is harmless.
 */
#include "level/catapult/SetCatapultColor.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace pigmenta {

void SetCatapultColor::Start() { ApplyColors(); }

void SetCatapultColor::Update() {
  const auto* input = GetWorld().GetSystem<InputSystem>();
  if (!input) return;
  bool pressed = input->GetMouseButtonDown(0);
  // The loop stops at the first touch that has just begun, so several fingers landing in one frame
  // apply the colours once.
  for (int i = 0; i < input->TouchCount() && !pressed; ++i) pressed = input->GetTouch(i).phase == TouchPhase::Began;
  if (pressed) ApplyColors();
}

void SetCatapultColor::ApplyColors() {
  // Checked before anything is written, so a missing renderer cannot leave the parts in mixed
  // schemes, and the dereferences below need no checks of their own.
  if (!ShootPointRenderer || !ShellCellRenderer || !SnotRenderer) return;
  // Sprites show the scheme through their tint as well, whatever their shader reads.
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(ShootPointRenderer.Get())) sprite->Color = CatapultFirstColor;
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(ShellCellRenderer.Get())) sprite->Color = CatapultFirstColor;
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(SnotRenderer.Get())) sprite->Color = CatapultSecondColor;
  for (Renderer* part : {ShootPointRenderer.Get(), ShellCellRenderer.Get()}) {
    if (auto material = part->GetMaterial()) {
      material->SetColor("_TintColor", CatapultFirstColor);
      material->SetColor("_CenterColor", CatapultSecondColor);
    }
  }
  if (auto material = SnotRenderer->GetMaterial()) {
    material->SetColor("_MiddleColor", CatapultSecondColor);
    material->SetColor("_TintColor", CatapultFirstColor);
  }
}

}  // namespace pigmenta
