#include "level/PackedPieces.h"

#include <string>

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "level/PolyPiece.h"

namespace pigmenta {

void PackedPieces::Awake() {
  if (Data.bytes.empty()) return;  // built already (a copy of a live picture has its pieces as children)
  const auto pieces = UnpackTriangles(Data.bytes, Count, GetGameObject().Name());
  // The bytes are not needed again, and a large picture's are a third of a megabyte.
  Data.bytes = {};
  if (!pieces) return;
  Build(*pieces);
}

void PackedPieces::Build(const std::vector<PlacedTriangle>& pieces) {
  World& world = GetWorld();
  Transform& parent = GetTransform();
  PolyMeshBreakable* breakable = Level.Get();
  if (!breakable) LogError("{0}: its pieces have no breakable picture to belong to", GetGameObject().Name());
  if (breakable) breakable->Pieces.assign(pieces.size(), {});

  // Every piece is filled in before any of them wakes, as a template would build them.
  std::vector<GameObject*> built;
  built.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const PlacedTriangle& t = pieces[i];
    GameObject* object = world.CreateUnderConstruction("Piece_" + std::to_string(i), &parent);
    object->SetLayer(Constants::Layers::PolyPiece);
    object->GetTransform().SetLocalPosition(Vec3(t.position, 0.0f));

    // The components in the order a piece node lists them, so they wake in that order.
    auto* collider = object->AddComponent<PolygonCollider2D>();
    collider->IsTrigger = true;
    const Vec3 a(t.corners[0], 0.0f), b(t.corners[1], 0.0f), c(t.corners[2], 0.0f);
    const float scale = PolyPiece::ColliderScale(glm::length(glm::cross(b - a, c - a)) * 0.5f, MinArea);
    collider->Points = {t.corners[0] * scale, t.corners[1] * scale, t.corners[2] * scale};
    auto* filter = object->AddComponent<MeshFilter>();
    // Whole pieces show the artwork underneath; their own triangle appears when broken.
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(PieceMaterial);
    renderer->SetEnabled(false);
    auto* piece = object->AddComponent<PolyPiece>();
    piece->PieceIndex = static_cast<int32_t>(i);
    piece->MinArea = MinArea;
    piece->PolygonVertices = {a, b, c};
    piece->PolygonColor = {t.colors[0], t.colors[1], t.colors[2]};

    piece->PCollider = collider;
    piece->MFilter = filter;
    piece->MRenderer = renderer;
    if (breakable) breakable->Pieces[i] = piece;
    built.push_back(object);
  }
  world.FinishConstruction(built);
}

}  // namespace pigmenta
