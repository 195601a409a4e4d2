/*
 * Moves the bar onto the level bounds layer when it starts.
 */
#include "level/entries/BounceBar.h"

#include "common/Constants.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void BounceBar::Start() { GetGameObject().SetLayer(Constants::Layers::LevelBounds); }

}  // namespace pigmenta
