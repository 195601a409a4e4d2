#pragma once
// The scene's interface parts every floor may look up without the panel manager: the canvas
// tagged "MainCanvas", its safe area, and the UI sprites of the "general" bundle.

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace pigmenta {

class Canvas;
class SafeArea;
class World;

/// The object tagged "MainCanvas" with its Canvas; nullptr when none.
Canvas* FindMainCanvas(World& world);
/// The safe-area element under `canvas` (inactive ones too); nullptr when none.
SafeArea* FindSafeArea(Canvas& canvas);
/// A UI sprite of the "general" bundle by exact name; nullptr without UI assets (headless
/// tests) or when it is missing.
std::shared_ptr<Sprite> UISprite(World& world, std::string_view name);

}  // namespace pigmenta
