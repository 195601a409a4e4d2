// "physics": three shells bounce around a walled box over a picture of triangle pieces and
// leave damage areas behind them. Pieces and damage areas are what the game makes them:
// static triggers without bodies (layers PolyPiece and Damage), the areas handed out by a
// pool. Every piece an area overlaps breaks once; the picture is made whole again once
// most of it is gone.

#include <array>
#include <cmath>

#include "app/sandbox/DamageAreaPool.h"
#include "app/sandbox/SandboxDamage.h"
#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxPicture.h"
#include "app/sandbox/SandboxPiece.h"
#include "app/sandbox/SandboxScenes.h"
#include "app/sandbox/SandboxShell.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Lays out a picture of 10 by 16 cells, two triangles each, inside a walled box, then adds a pool
// of idle damage areas and the shells that draw on it. The walls, pieces and areas carry the
// layers that the collision table works with. The parts are tied together by pointers set while
// building: pieces to their picture, areas to their circle and ring, shells to the pool. The box
// is 0.25 wider than the picture at each side and 0.6 higher at top and bottom.
constexpr int kColumns = 10;
constexpr int kRows = 16;
constexpr Vec2 kPictureHalf{2.8f, 4.8f};
constexpr Vec2 kBoxHalf{3.05f, 5.4f};  // inside of the walls
constexpr float kWallThickness = 0.3f;
constexpr int kPoolSize = 24;
constexpr float kShellRadius = 0.16f;

// Bands of warm and cool colour running diagonally across the picture.
Color PictureColor(Vec2 p) {
  // Both sines are brought from -1..1 to 0..1. t varies the shade within the warm and the cool
  // pair, u blends between the two pairs.
  const float t = 0.5f + 0.5f * std::sin(1.3f * p.x + 0.8f * p.y);
  const float u = 0.5f + 0.5f * std::sin(0.9f * p.y - 0.5f * p.x + 1.0f);
  return LerpColor(LerpColor({0.95f, 0.45f, 0.30f, 1}, {0.98f, 0.80f, 0.35f, 1}, t),
                   LerpColor({0.20f, 0.45f, 0.70f, 1}, {0.45f, 0.25f, 0.60f, 1}, t), u);
}

void AddWalls(World& world, Transform& root) {
  // The top and bottom walls also cover the corners, 6.1 + 0.6 = 6.7 wide, so the side walls need
  // only the inner height. Each wall is moved outwards by half its thickness: the top one is
  // centred at 5.55, with its inner face exactly at 5.4.
  const float across = 2 * kBoxHalf.x + 2 * kWallThickness;
  const std::array<std::pair<Vec2, Vec2>, 4> walls = {{
      {{0.0f, kBoxHalf.y + kWallThickness / 2}, {across, kWallThickness}},
      {{0.0f, -kBoxHalf.y - kWallThickness / 2}, {across, kWallThickness}},
      {{kBoxHalf.x + kWallThickness / 2, 0.0f}, {kWallThickness, 2 * kBoxHalf.y}},
      {{-kBoxHalf.x - kWallThickness / 2, 0.0f}, {kWallThickness, 2 * kBoxHalf.y}},
  }};
  for (const auto& [centre, size] : walls) {
    GameObject* wall = world.CreateObject("Wall", &root);
    wall->SetLayer(PhysicsLayer::LevelBounds);
    wall->GetTransform().SetLocalPosition(Vec3(centre, 0.0f));
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
  }
  // Only for the eye: the walls have colliders and no renderer, the outline a renderer and no
  // collider. It traces the inner faces, where the shells turn back.
  GameObject* outline = world.CreateObject("WallOutline", &root);
  auto* line = outline->AddComponent<LineRenderer>();
  line->UseWorldSpace = false;
  line->Loop = true;
  line->Positions = {{-kBoxHalf.x, -kBoxHalf.y, 0}, {kBoxHalf.x, -kBoxHalf.y, 0}, {kBoxHalf.x, kBoxHalf.y, 0},
                     {-kBoxHalf.x, kBoxHalf.y, 0}};
  line->WidthMultiplier = 0.06f;
  line->SetColors({0.8f, 0.8f, 0.9f, 0.8f}, {0.8f, 0.8f, 0.9f, 0.8f});
}


// Makes 320 pieces, each with its own mesh and collider, sharing one material and one
// SandboxPicture.
void AddPicture(World& world, Transform& root) {
  auto material = SandboxMaterial(world, "PolyPieceMaterial", "Unlit/VertexColor");
  GameObject* picture = world.CreateObject("Picture", &root);
  auto* counter = picture->AddComponent<SandboxPicture>();
  const Vec2 cell(2 * kPictureHalf.x / kColumns, 2 * kPictureHalf.y / kRows);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      // Lower left corner of the cell; a cell measures 0.56 by 0.6.
      const Vec2 a = -kPictureHalf + cell * Vec2(static_cast<float>(x), static_cast<float>(y));
      const Vec2 triangles[2][3] = {{a, a + Vec2(cell.x, 0), a + cell}, {a, a + cell, a + Vec2(0, cell.y)}};
      for (const auto& t : triangles) {
        const Vec2 centre = (t[0] + t[1] + t[2]) / 3.0f;
        GameObject* piece = world.CreateObject("Piece", &picture->GetTransform());
        piece->SetLayer(PhysicsLayer::PolyPiece);
        piece->GetTransform().SetLocalPosition(Vec3(centre, 0.0f));
        std::vector<Vec2> outline;
        std::vector<Vec3> local;
        Color colors[3];
        for (int v = 0; v < 3; ++v) {
          // The collider outline and the mesh get the same offsets from the centre, so what can be
          // hit is exactly what is seen. Change both together.
          outline.push_back(t[v] - centre);
          local.emplace_back(t[v] - centre, 0.0f);
          colors[v] = LerpColor(PictureColor(centre), PictureColor(t[v]), 0.3f);  // faceted, lightly shaded
        }
        auto mesh = std::make_shared<Mesh>("Piece");
        mesh->SetPositions(std::move(local));
        mesh->SetColors(colors);
        mesh->SetIndices({0, 1, 2});
        piece->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = piece->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        auto* collider = piece->AddComponent<PolygonCollider2D>();
        // As a trigger the piece reports overlaps but does not deflect the shells, which fly
        // across the picture.
        collider->IsTrigger = true;
        collider->SetPoints(std::move(outline));
        auto* breakable = piece->AddComponent<SandboxPiece>();
        breakable->Picture = counter;
        breakable->Collider = collider;
        breakable->Look = renderer;
      }
    }
  }
}

// The returned reference is to a component that belongs to the world. The shells keep its address,
// so the pool must live as long as they do.
DamageAreaPool& AddPool(World& world, Transform& root) {
  GameObject* object = world.CreateObject("DamagePool", &root);
  auto* pool = object->AddComponent<DamageAreaPool>();
  // The ring texture has a 12 px radius: at 12 pixels per unit it draws a ring of radius 1.
  const auto ringSprite = Sprite::Create(RingTexture(), "DamageRing", 12.0f);
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* area = world.CreateObject("GO_Damage", &object->GetTransform());
    area->SetLayer(PhysicsLayer::Damage);
    // HandOut replaces x and y but keeps the area's z, so this offset survives each reuse.
    area->GetTransform().SetLocalPosition({0, 0, -0.02f});  // just in front of the picture
    auto* circle = area->AddComponent<CircleCollider2D>();
    circle->IsTrigger = true;
    // Being a child of the area, the ring disappears and returns with it when the pool switches
    // the area off and on.
    GameObject* ringObject = world.CreateObject("Ring", &area->GetTransform());
    auto* ring = ringObject->AddComponent<SpriteRenderer>();
    ring->SpriteAsset = ringSprite;
    ring->SetSortingOrder(5);
    auto* damage = area->AddComponent<SandboxDamage>();
    damage->Circle = circle;
    damage->Ring = ring;
    // HandOut treats an active object as busy and skips it, so an area left active here would not
    // be available. It comes after the wiring, so the circle and ring are in place by the first
    // hand-out.
    area->SetActive(false);  // idle in the pool
    // The list order is the order of the first hand-outs, since the pool starts at index 0.
    pool->Areas.emplace_back(damage);
  }
  return *pool;
}

void AddShells(World& world, Transform& root, DamageAreaPool& pool) {
  // The soft dot's edge is 16 px from its centre.
  const auto dot = Sprite::Create(SoftDotTexture(), "Shell", 16.0f / kShellRadius);
  // Start position and velocity of each shell. The positions must lie inside the box, and the
  // differing directions and speeds keep the shells from moving in step.
  const std::array<std::pair<Vec2, Vec2>, 3> starts = {{
      {{-1.5f, -3.0f}, {2.6f, 3.4f}},
      {{1.2f, 2.0f}, {-3.1f, 1.7f}},
      {{0.3f, -0.5f}, {1.4f, -3.8f}},
  }};
  for (const auto& [position, velocity] : starts) {
    GameObject* shell = world.CreateObject("Shell", &root);
    // Nearest to the camera: the picture is at 0, the areas at -0.02 and the shells at -0.03. The
    // sorting orders, 5 for rings and 6 for shells, agree with this.
    shell->GetTransform().SetLocalPosition(Vec3(position, -0.03f));
    auto* body = shell->AddComponent<Rigidbody2D>();
    // No gravity, full bounce and no friction belong together: they let the shells keep flying,
    // where a loss at each wall would slow them until they no longer reached new pieces.
    body->SetGravityScale(0.0f);
    body->SetVelocity(velocity);
    auto* circle = shell->AddComponent<CircleCollider2D>();
    // The same radius sets the sprite's scale, 16 / 0.16 = 100 pixels per unit, so the drawn edge
    // matches the collider.
    circle->SetRadius(kShellRadius);
    circle->SetBounciness(1.0f);
    circle->SetFriction(0.0f);
    auto* look = shell->AddComponent<SpriteRenderer>();
    look->SpriteAsset = dot;
    look->Color = {1.0f, 0.95f, 0.75f, 1};
    look->SetSortingOrder(6);
    shell->AddComponent<SandboxShell>()->Pool = &pool;
  }
}

}  // namespace

void AddPhysicsContent(World& world, Transform& root) {
  AddWalls(world, root);
  AddPicture(world, root);
  // The pool is built as an argument, so it is complete before the first shell receives its
  // address.
  AddShells(world, root, AddPool(world, root));
}

bool BuildPhysicsScene(World& world) {
  if (!SandboxReady(world)) return false;
  // Checked before the camera or any content is created, so a world without physics is left
  // without them.
  auto* physics = world.GetSystem<PhysicsSystem>();
  if (!physics) {
    LogError("the physics sandbox scene needs a physics system in the world");
    return false;
  }
  // The game's layer table: pieces never meet pieces, damage areas never meet each other.
  physics->SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::PolyPiece, false);
  physics->SetLayerCollision(PhysicsLayer::Damage, PhysicsLayer::Damage, false);
  AddSandboxCamera(world, {0.10f, 0.09f, 0.16f, 1.0f});
  AddPhysicsContent(world, AddSandboxRoot(world, "Physics", nullptr, {0, 0, 0}));
  return true;
}

}  // namespace pigmenta
