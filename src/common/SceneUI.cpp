/*
 * Looks up shared interface parts from the world or canvas passed in, searching again on each call
 * and keeping nothing.
 */
#include "common/SceneUI.h"

#include "common/Constants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIAssets.h"

namespace pigmenta {

Canvas* FindMainCanvas(World& world) {
  GameObject* tagged = world.FindWithTag(Constants::Tags::MainCanvas);
  return tagged ? tagged->GetComponent<Canvas>() : nullptr;
}

SafeArea* FindSafeArea(Canvas& canvas) { return canvas.GetGameObject().GetComponentInChildren<SafeArea>(true); }

std::shared_ptr<Sprite> UISprite(World& world, std::string_view name) {
  UIAssets* assets = world.Services().Get<UIAssets>();
  // An empty name gives nullptr without asking the assets, just as a missing UIAssets service
  // does.
  return assets && !name.empty() ? assets->GetSprite(name) : nullptr;
}

}  // namespace pigmenta
