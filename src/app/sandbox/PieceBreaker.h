#pragma once
// PieceBreaker: breaks the pieces of a sandbox picture the way damage does in play, by
// switching their renderers on: a ring spreads from a random point, then after a pause
// the picture is whole again and a new ring starts.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class MeshRenderer;

class PieceBreaker final : public Component {
  PG_COMPONENT(PieceBreaker)

 public:
  std::vector<Ref<MeshRenderer>> Pieces;
  float SpreadSpeed = 2.5f;  // local units per second
  float Pause = 1.0f;        // seconds whole and fully broken
  Vec2 Extent{3.0f, 5.4f};   // half size of the picture, local units

  void Start() override;
  void Update() override;

 private:
  void Restart();

  Vec2 origin_{0.0f};
  float radius_ = 0.0f;
  float pauseLeft_ = 0.0f;
  bool complete_ = false;
};

}  // namespace pigmenta
