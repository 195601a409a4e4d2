// AutoplayAim::Read: the snapshot of the level on screen that the player aims with.
#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "app/AutoplayAim.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/TouchLaunch.h"

namespace pigmenta {
namespace {

// The nearest solid that stays put (walls, bounce bars); shells in flight and triggers
// (pieces, bonuses, portals) are looked through.
class NearestSolid final : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (fixture->IsSensor() || fixture->GetBody()->GetType() != b2_staticBody) return -1.0f;
    hit = AutoplayAim::SolidHit{Vec2(point.x, point.y), Vec2(normal.x, normal.y)};
    return fraction;  // only nearer ones from now on
  }
  std::optional<AutoplayAim::SolidHit> hit;
};

}  // namespace

AutoplayAim AutoplayAim::Read(World& world, const Catapult& catapult, const PolyMeshBreakable& picture) {
  // The shell leaves from where it sits on the catapult's cell.
  const GameObject* loaded = catapult.GetLoadedShell();
  const Vec2 launch(loaded ? loaded->GetTransform().Position() : catapult.GetTransform().Position());
  std::vector<Piece> whole;
  whole.reserve(static_cast<size_t>(std::max(picture.PiecesLeft, 0)));
  for (const Ref<PolyPiece>& ref : picture.Pieces) {
    const PolyPiece* piece = ref.Get();
    const PolygonCollider2D* collider = piece ? piece->PCollider.Get() : nullptr;
    if (!collider || !collider->Enabled()) continue;
    const Transform& transform = piece->GetTransform();
    Piece entry;
    std::vector<Vec2> corners;
    for (const Vec3& corner : piece->PolygonVertices) corners.emplace_back(transform.TransformPoint(corner));
    if (corners.empty()) corners.emplace_back(transform.Position());
    for (const Vec2& corner : corners) entry.Centre += corner / static_cast<float>(corners.size());
    for (const Vec2& corner : corners) entry.Reach = std::max(entry.Reach, glm::length(corner - entry.Centre));
    whole.push_back(entry);
  }
  const PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
  SolidCast solids;
  if (physics) {
    solids = [physics](Vec2 from, Vec2 to) -> std::optional<SolidHit> {
      if (glm::length(to - from) < 1e-4f) return std::nullopt;
      NearestSolid nearest;
      physics->Box2DWorld().RayCast(&nearest, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
      return nearest.hit;
    };
  }
  // The touch input takes pulls within its half range of its up direction.
  float minAngle = 15.0f;
  float maxAngle = 165.0f;
  if (const TouchLaunch* input = catapult.TLObject.Get()) {
    const Vec3 up = input->GetTransform().Up();
    const float centre = glm::degrees(std::atan2(up.y, up.x));
    minAngle = centre - input->ShootHalfRange;
    maxAngle = centre + input->ShootHalfRange;
  }
  return AutoplayAim(launch, std::move(whole), std::move(solids), minAngle, maxAngle);
}

}  // namespace pigmenta
