#include "level/entries/BounceBar.h"

#include "engine/scene/GameObject.h"
#include "game/Constants.h"

namespace pigmenta {

void BounceBar::Start() { GetGameObject().SetLayer(Constants::Layers::LevelBounds); }

}  // namespace pigmenta
