/*
 * Builds one triangle's mesh and collider path from stored vertices and colours, and switches the
 * piece between whole and broken. Awake caches the components, rebuilds the mesh and sets the
 * whole state. Init does the build-time work: it stores the arrays, makes the mesh and derives the
 * collider path from that mesh. DestroyPolygon handles the break, gathering colour and area before
 * it notifies the picture. InitMesh writes through MFilter, so the component lookup has to run
 * before it.
 */
#include "level/PolyPiece.h"

#include <cmath>

#include "common/ExtensionMethods.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/PolyMeshBreakable.h"
#include "services/SoundManager.h"

namespace pigmenta {
namespace {

// Below this the triangle has no usable direction to scale along.
constexpr float kZeroArea = 1e-6f;

}  // namespace

void PolyPiece::Awake() {
  InitComponentDependecy();
  InitMesh();
  OnOff(true);
  sound_ = GetWorld().Services().Get<SoundManager>();
}

void PolyPiece::InitComponentDependecy() {
  GameObject& object = GetGameObject();
  if (!PCollider) PCollider = object.GetComponent<PolygonCollider2D>();
  if (!MFilter) MFilter = object.GetComponent<MeshFilter>();
  if (!MRenderer) MRenderer = object.GetComponent<MeshRenderer>();
}

void PolyPiece::InitMesh() {
  if (!MFilter || PolygonColor.size() != 3 || PolygonVertices.size() != 3) return;
  auto mesh = std::make_shared<Mesh>(GetGameObject().Name());
  mesh->SetPositions(PolygonVertices);
  mesh->SetColors32(PolygonColor);
  mesh->SetIndices({0, 1, 2});
  MFilter->SetSharedMesh(std::move(mesh));
}

void PolyPiece::OnOff(bool bEnable) {
  if (PolygonCollider2D* collider = PCollider.Get()) collider->SetEnabled(bEnable);
  if (MeshRenderer* renderer = MRenderer.Get()) renderer->SetEnabled(!bEnable);
}

PieceBreak PolyPiece::DestroyPolygon() {
  // The colour first: a piece without colours draws a random one, as it did when the area
  // asked before the piece broke.
  PieceBreak broke;
  // One call fills both fields: the colour is returned and the area is written through the
  // reference.
  broke.color = GetColor(broke.area);
  if (PolyMeshBreakable* picture = picture_.Get()) picture->OnPieceDestroy(PieceIndex);
  if (SoundManager* sound = sound_.Get()) sound->PlaySound(SoundType::VFX_PIECE_EXPL_FEW);
  OnOff(false);
  return broke;
}

void PolyPiece::SetPicture(PolyMeshBreakable* picture) { picture_ = picture; }

Color PolyPiece::GetColor(float& Area) const {
  Area = 0.0f;
  if (PolygonVertices.size() >= 3) {
    const Vec3& a = PolygonVertices[0];
    const Vec3& b = PolygonVertices[1];
    const Vec3& c = PolygonVertices[2];
    // Half the absolute cross product, so the winding order does not matter. For (0,0), (2,0),
    // (0,2) the only non-zero term is 2 * 2, which gives an area of 2.
    Area = std::fabs(((a.y - b.y) * c.x + a.x * (b.y - c.y) + b.x * (c.y - a.y)) * 0.5f);
  }
  if (!PolygonColor.empty()) return PolygonColor.front().ToColor();
  Random& rng = GetWorld().Rng();
  const float hue = rng.Value();
  const float saturation = rng.Value();
  return ExtensionMethods::FromHsv(hue, saturation, rng.Value());
}

void PolyPiece::Init(int32_t Index, std::vector<Vec3> VerticesArray, std::vector<Color32> ColorToSet,
                     std::shared_ptr<Material> Mat) {
  InitComponentDependecy();
  PolygonVertices = std::move(VerticesArray);
  PolygonColor = std::move(ColorToSet);
  InitMesh();
  const MeshFilter* filter = MFilter.Get();
  const std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
  // Without a mesh the new arrays stay stored, but the index, material and collider path keep
  // their earlier values.
  if (!mesh) return;
  PieceIndex = Index;
  if (MeshRenderer* renderer = MRenderer.Get()) renderer->SetSharedMaterial(std::move(Mat));
  InitPolygonCollider(*mesh);
}

void PolyPiece::InitPolygonCollider(const Mesh& NewMesh) {
  const float factor = ValidateMeshArea(NewMesh);
  if (!PCollider) {
    LogError("InitPolygonCollider failed! Mesh data is null!");
    return;
  }
  std::vector<Vec2> path;
  path.reserve(NewMesh.Positions().size());
  // The scaling is about the piece's local origin, not the triangle's centre.
  for (const Vec3& p : NewMesh.Positions()) path.emplace_back(p.x * factor, p.y * factor);
  PCollider->SetPoints(std::move(path));
}

float PolyPiece::ValidateMeshArea(const Mesh& mesh) const {
  const std::vector<Vec3>& p = mesh.Positions();
  const std::vector<uint32_t>& indices = mesh.Indices();
  float area = 0.0f;
  // The index checks keep a short or malformed mesh from reading past the positions; its area
  // stays 0 and takes the warning path below.
  if (indices.size() >= 3 && indices[0] < p.size() && indices[1] < p.size() && indices[2] < p.size()) {
    const Vec3 a = p[indices[0]], b = p[indices[1]], c = p[indices[2]];
    area = glm::length(glm::cross(b - a, c - a)) * 0.5f;
  }
  if (area < kZeroArea) {
    LogWarning("The Polygon has a zero square!");
    return 1.0f;
  }
  return ColliderScale(area, MinArea);
}

float PolyPiece::ColliderScale(float area, float minArea) {
  // Written as a negated comparison so that a NaN area also returns 1.
  if (!(area >= kZeroArea)) return 1.0f;
  // Area grows with the square of the factor, hence the root: area 1 with a minimum of 4 gives 2,
  // and doubling both sides makes the area 4.
  if (area < minArea) return std::sqrt(minArea / area);
  return 1.0f;
}

}  // namespace pigmenta
