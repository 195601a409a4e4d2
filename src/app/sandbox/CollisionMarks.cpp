/*
 * Shows a fading mark where a particle of the source system hits something. Start subscribes
 * OnCollision to the source, and Update ages the visible marks. The renderers are reused: a faded
 * mark is disabled, not destroyed, and a later hit enables it again.
 */
#include "app/sandbox/CollisionMarks.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void CollisionMarks::Start() {
  if (ParticleSystem* source = Source.Get()) {
    collidedConnection_ = source->Collided.Connect([this](const ParticleCollisionEvent& hit) { OnCollision(hit); });
  }
}

// The connected callback captures this, so it must not outlive the component.
void CollisionMarks::OnDestroy() { collidedConnection_.Disconnect(); }

void CollisionMarks::OnCollision(const ParticleCollisionEvent& collision) {
  if (!MarkSprite || MaxMarks <= 0) return;
  if (marks_.size() < static_cast<size_t>(MaxMarks)) {
    GameObject* object = GetWorld().CreateObject("CollisionMark", &GetTransform());
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SpriteAsset = MarkSprite;
    renderer->SetSortingOrder(10);
    marks_.push_back({renderer, 0.0f});
  }
  // The list grows up to MaxMarks and is then reused as a ring. With MaxMarks 3, hits one to three
  // fill slots 0 to 2 and the fourth takes slot 0, the oldest.
  Mark& mark = marks_[next_ % marks_.size()];
  next_ = (next_ + 1) % static_cast<size_t>(MaxMarks);
  mark.age = 0.0f;
  if (SpriteRenderer* renderer = mark.renderer.Get()) {
    Transform& t = renderer->GetTransform();
    t.SetPosition(collision.Intersection - Vec3(0.0f, 0.0f, 0.01f));  // just in front of the plane
    const float spriteWidth = MarkSprite->Size().x;
    // Scales the sprite to MarkSize wide: a width of 2 and a MarkSize of 0.5 give 0.25. A zero
    // width falls back to 1.
    t.SetLocalScale(Vec3(spriteWidth > 0.0f ? MarkSize / spriteWidth : 1.0f));
    renderer->SetEnabled(true);
  }
  ++marked_;
}

void CollisionMarks::Update() {
  const auto dt = static_cast<float>(GetWorld().Time().DeltaTime());
  for (Mark& mark : marks_) {
    SpriteRenderer* renderer = mark.renderer.Get();
    if (!renderer || !renderer->Enabled()) continue;
    mark.age += dt;
    const float alpha = 1.0f - mark.age / FadeSeconds;
    if (alpha <= 0.0f) renderer->SetEnabled(false);
    else renderer->Color = {1.0f, 0.95f, 0.4f, alpha};
  }
}

}  // namespace pigmenta
