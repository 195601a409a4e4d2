#pragma once
// CollisionMarks: shows where the particles of a system hit their planes: each reported
// collision puts a small ring at its intersection point that fades out. Rings are reused
// oldest first, so a busy effect never grows the scene.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ParticleSystem;
class Sprite;
class SpriteRenderer;
struct ParticleCollisionEvent;

class CollisionMarks final : public Component {
  PG_COMPONENT(CollisionMarks)

 public:
  Ref<ParticleSystem> Source;
  std::shared_ptr<Sprite> MarkSprite;
  int MaxMarks = 64;
  float FadeSeconds = 1.2f;
  float MarkSize = 0.25f;  // world units

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  /// Collisions marked so far.
  int MarkCount() const { return marked_; }

 private:
  void OnCollision(const ParticleCollisionEvent& collision);

  Connection collidedConnection_;

  struct Mark {
    Ref<SpriteRenderer> renderer;
    float age = 0.0f;
  };
  std::vector<Mark> marks_;
  size_t next_ = 0;
  int marked_ = 0;
};

}  // namespace pigmenta
