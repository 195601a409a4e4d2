// "mesh": a low-poly picture as the game draws it: the whole artwork as one tinted mesh,
// and over it every triangle as its own piece (a one-triangle mesh in one shared batch)
// that shows its full colour once broken.

#include <cmath>

#include "app/sandbox/PieceBreaker.h"
#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Turns a grid of 12 by 20 cells into 480 triangles and stores each one twice: as three corners of
// the single artwork mesh, and as a hidden object of its own that is listed in the PieceBreaker.
// Hash decides how the grid is bent and split, and Landscape colours the result. Both depend only
// on their arguments, so neighbouring cells agree on the corners they share and the picture is the
// same on every run.
constexpr int kColumns = 12;
constexpr int kRows = 20;
constexpr Vec2 kHalf{3.0f, 5.4f};

// Gives a repeatable value from 0 to 1, both ends included. The arithmetic is unsigned because the
// products are meant to wrap, which would be undefined for int.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// A sunset over mountains and a lake, as a function of the picture's point (-1..1 across).
Color Landscape(Vec2 p) {
  // Maps picture units, -3 to 3 across and -5.4 to 5.4 up, to 0..1 from the bottom left. The bands
  // below are tested from the bottom up, so each test may assume the point lies above the earlier
  // ones.
  const Vec2 uv((p.x / kHalf.x + 1.0f) * 0.5f, (p.y / kHalf.y + 1.0f) * 0.5f);
  const float ridge = 0.42f + 0.06f * std::sin(uv.x * 9.0f) + 0.04f * std::sin(uv.x * 23.0f + 1.0f);
  const float near = 0.30f + 0.05f * std::sin(uv.x * 6.0f + 2.0f);
  if (uv.y < 0.22f) {
    const float t = uv.y / 0.22f;
    return LerpColor({0.05f, 0.22f, 0.32f, 1}, {0.15f, 0.45f, 0.52f, 1}, t);
  }
  if (uv.y < near) return LerpColor({0.12f, 0.08f, 0.20f, 1}, {0.22f, 0.12f, 0.30f, 1}, (uv.y - 0.22f) / 0.1f);
  if (uv.y < ridge) return LerpColor({0.36f, 0.18f, 0.42f, 1}, {0.55f, 0.28f, 0.50f, 1}, (uv.y - near) / 0.15f);
  // The picture is 1.8 times as high as wide (10.8 to 6), so scaling y by 1.8 keeps the sun round.
  // Its radius of 0.12 is a share of the width, 0.72 units.
  const float sun = glm::distance(uv * Vec2(1.0f, 1.8f), Vec2(0.62f, 0.58f * 1.8f));
  if (sun < 0.12f) return {1.0f, 0.86f, 0.45f, 1};
  // The clamp keeps the square root's argument from going negative. The root makes the orange give
  // way quickly above the ridge: a quarter of the way up, the blend is already at one half.
  const float t = Clamp01((uv.y - ridge) / (1.0f - ridge));
  return LerpColor({0.98f, 0.55f, 0.30f, 1}, {0.20f, 0.25f, 0.55f, 1}, std::sqrt(t));
}

// Points on the border move only along it, so the outline stays a straight rectangle. Inner points
// shift by at most 0.175 each way; with cells of 0.5 by 0.54, two neighbours cannot swap places.
Vec2 GridPoint(int x, int y) {
  Vec2 p(-kHalf.x + 2.0f * kHalf.x * static_cast<float>(x) / kColumns,
         -kHalf.y + 2.0f * kHalf.y * static_cast<float>(y) / kRows);
  // Inner points wander a little so the triangles look hand-cut.
  if (x > 0 && x < kColumns) p.x += (Hash(x, y) - 0.5f) * 0.35f;
  // Swapped arguments and the offset give y a different hash from x; otherwise the points would
  // all shift along one diagonal.
  if (y > 0 && y < kRows) p.y += (Hash(y, x + 99) - 0.5f) * 0.35f;
  return p;
}

}  // namespace

void AddMeshContent(World& world, Transform& root) {
  auto pieceMaterial = SandboxMaterial(world, "PolyPieceMaterial", "Unlit/VertexColor");
  auto artMaterial = SandboxMaterial(world, "ArtBGMaterial", "Unlit/VertexColor");
  artMaterial->SetColor("_Color", {0.55f, 0.55f, 0.62f, 1.0f});

  auto artwork = std::make_shared<Mesh>("Artwork");
  std::vector<Vec3> artPositions;
  std::vector<Color> artColors;
  std::vector<uint32_t> artIndices;
  GameObject* pieces = world.CreateObject("Pieces", &root);
  // Slightly nearer the camera than the artwork, which stays at z 0.
  pieces->GetTransform().SetLocalPosition({0, 0, -0.01f});
  auto* breaker = pieces->AddComponent<PieceBreaker>();
  breaker->Extent = kHalf;

  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const Vec2 a = GridPoint(x, y), b = GridPoint(x + 1, y), c = GridPoint(x + 1, y + 1), d = GridPoint(x, y + 1);
      // Either diagonal, at random; both triangles wind clockwise on screen.
      const bool acDiagonal = Hash(x * 3, y * 7) > 0.5f;
      // With the a-c diagonal the cell splits into a, d, c and a, c, b; otherwise into a, d, b and
      // b, d, c. Keep the corner order when changing this.
      const Vec2 triangles[2][3] = {{a, d, acDiagonal ? c : b}, {acDiagonal ? a : b, acDiagonal ? c : d, acDiagonal ? b : c}};
      for (const auto& t : triangles) {
        const Vec2 centre = (t[0] + t[1] + t[2]) / 3.0f;
        const Color flat = Landscape(centre);
        GameObject* piece = world.CreateObject("Piece", &pieces->GetTransform());
        // The object sits at the triangle's centre and its mesh is relative to that, so moving or
        // turning the object acts around the piece's own middle.
        piece->GetTransform().SetLocalPosition(Vec3(centre, 0.0f));
        auto mesh = std::make_shared<Mesh>("Piece");
        Color colors[3];
        std::vector<Vec3> local;
        for (int v = 0; v < 3; ++v) {
          local.emplace_back(t[v] - centre, 0.0f);
          colors[v] = LerpColor(flat, Landscape(t[v]), 0.35f);  // faceted, with a hint of shading
          artPositions.emplace_back(t[v], 0.0f);
          artColors.push_back(colors[v]);
          // The index is the list's size before the push, so it simply counts up to 1439. Corners
          // are not shared between triangles because each triangle gives the same point its own
          // colour.
          artIndices.push_back(static_cast<uint32_t>(artIndices.size()));
        }
        mesh->SetPositions(std::move(local));
        mesh->SetColors(colors);
        mesh->SetIndices({0, 1, 2});
        piece->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = piece->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(pieceMaterial);
        renderer->SetSortingOrder(1);
        // Hidden at first, so the tinted artwork behind is what shows there.
        renderer->SetEnabled(false);
        breaker->Pieces.emplace_back(renderer);
      }
    }
  }
  // Runs after the loops, since the artwork needs the corners of all the cells.
  artwork->SetPositions(std::move(artPositions));
  artwork->SetColors(artColors);
  artwork->SetIndices(std::move(artIndices));
  GameObject* art = world.CreateObject("Artwork", &root);
  art->AddComponent<MeshFilter>()->SetSharedMesh(artwork);
  art->AddComponent<MeshRenderer>()->SetSharedMaterial(artMaterial);
}

bool BuildMeshScene(World& world) {
  if (!SandboxReady(world)) return false;
  AddSandboxCamera(world, {0.12f, 0.10f, 0.22f, 1.0f});
  AddMeshContent(world, AddSandboxRoot(world, "Picture", nullptr, {0, 0, 0}));
  return true;
}

}  // namespace pigmenta
