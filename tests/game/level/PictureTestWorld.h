#pragma once
// A World with physics and a hand-made picture: pieces laid out as the template builder
// lays them out (collider, filter, renderer switched off, PolyPiece), under one parent
// carrying the PolyMeshBreakable.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "engine/render/Mesh.h"

namespace pigmenta::test {

class PictureTestWorld : public ::testing::Test {
 protected:
  PictureTestWorld() : physics(world.AddSystem(std::make_unique<PhysicsSystem>())) {}

  /// A piece (not yet created when `parent`'s construction is pending) at `position`.
  PolyPiece* MakePiece(Transform* parent, int index, Vec3 position, std::vector<Vec3> vertices,
                       std::vector<Color32> colors);
  /// A picture of `count` unit triangles on a row (x = index, y = 0), started.
  PolyMeshBreakable* MakePicture(int count);
  /// Runs frames of 0.1 s until at least `seconds` of game time have passed since now.
  void Advance(double seconds);

  World world;
  PhysicsSystem& physics;
};

// Null-safe views of a piece's parts (a missing piece or part reads as off or empty).
inline bool ColliderOn(const PolyPiece* p) {
  const PolygonCollider2D* c = p ? p->PCollider.Get() : nullptr;
  return c && c->Enabled();
}
inline bool RendererOn(const PolyPiece* p) {
  const MeshRenderer* r = p ? p->MRenderer.Get() : nullptr;
  return r && r->Enabled();
}
inline std::shared_ptr<Mesh> MeshOf(const PolyPiece* p) {
  const MeshFilter* f = p ? p->MFilter.Get() : nullptr;
  return f ? f->SharedMesh() : nullptr;
}
inline std::vector<Vec2> PathOf(const PolyPiece* p) {
  const PolygonCollider2D* c = p ? p->PCollider.Get() : nullptr;
  return c ? c->Points : std::vector<Vec2>{};
}
inline bool ColliderOn(const Ref<PolyPiece>& p) { return ColliderOn(p.Get()); }
inline bool RendererOn(const Ref<PolyPiece>& p) { return RendererOn(p.Get()); }

inline std::vector<Vec3> UnitTriangle() { return {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}}; }
inline std::vector<Color32> ThreeColors() { return {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}; }

}  // namespace pigmenta::test
