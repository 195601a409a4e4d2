// "picture": a baked level picture through its whole appearance, in front of the game's
// camera and gradient background: the build-up, the wave, the tinted picture with some
// broken pieces in full colour and their shine, the pulse into full colour, and the leave
// animation; then it starts over. The picture is put together from the baked template's
// meshes here, so the scene shows the artwork whatever the level code does with the rest.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/content/ContentBundles.h"
#include "engine/render/TriangleTable.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "fx/Appearance.h"
#include "fx/BackgroundFadeIn.h"
#include "fx/CameraGradientBackground.h"
#include "fx/PictureMaterials.h"

namespace pigmenta {
namespace {

using nlohmann::json;

// Scene seconds of each phase after the appearance has completed.
constexpr float kShineAfter = 0.8f;
// Counted from completion, like the shine, so Run waits only the difference after it: 3.0 - 0.8 =
// 2.2 seconds. Keep it above kShineAfter.
constexpr float kPulseAfter = 3.0f;
// Counted from the pulse, so the leave animation starts 3.0 + 2.5 = 5.5 seconds after completion.
constexpr float kDisappearAfterPulse = 2.5f;
constexpr float kPauseBeforeRestart = 1.0f;
// The picture's largest size in the view (world units at the picture plane) and its height.
constexpr Vec2 kFit{5.4f, 7.0f};
constexpr float kPictureCentreY = 0.9f;
// Share of the pieces shown broken during play.
constexpr float kBrokenShare = 0.22f;

/// Drives the sandbox picture through its phases, over and over.
class PictureSandboxDirector final : public Component {
  PG_COMPONENT(PictureSandboxDirector)

 public:
  Ref<Appearance> Art;
  Ref<GameObject> Pieces;
  std::shared_ptr<Material> PieceMaterial;

  void Start() override { StartRoutine(Run()); }

 private:
  void OnComplete() { complete_ = true; }

  Routine Run() {
    while (Art) {
      Appearance& art = *Art.Get();
      // The flag is cleared and the handler connected before SetAppear, so a completion raised
      // during that call still ends the wait below. A flag left set from the last turn would end
      // it at once.
      complete_ = false;
      Connection completion = art.OnAppearComplete.Connect([this] { OnComplete(); });
      art.SetAppear(true);
      co_await Until([this] { return complete_; });
      // A handler is connected on each turn; without this they would pile up, one per showing.
      completion.Disconnect();
      if (Pieces) Pieces->SetActive(true);
      co_await Seconds(kShineAfter);
      // The stamp is renewed on each turn, at the moment the shine is due; one kept from the
      // previous showing would lie many seconds in the past.
      if (PieceMaterial) PieceMaterial->SetFloat("_StartTime", static_cast<float>(GetWorld().Time().TimeSinceSceneLoad()));
      co_await Seconds(kPulseAfter - kShineAfter);
      // The pieces lie in front of the artwork, so left active they would stay drawn over it
      // through the pulse and the leave animation.
      if (Pieces) Pieces->SetActive(false);
      art.SetPulse();
      co_await Seconds(kDisappearAfterPulse);
      gone_ = false;
      // The callback holds a Ref instead of a bare this, because it is not disconnected the way
      // the completion handler is; if Get gives null, nothing is written.
      art.SetDisappear([self = Ref<PictureSandboxDirector>(this)] {
        if (PictureSandboxDirector* director = self.Get()) director->gone_ = true;
      });
      co_await Until([this] { return gone_; });
      co_await Seconds(kPauseBeforeRestart);
    }
  }

  bool complete_ = false;
  bool gone_ = false;
};
PG_REGISTER_COMPONENT(PictureSandboxDirector)

const json* FindNode(const json& node, std::string_view name) {
  // The node itself is tested before its children, and each child's whole subtree before the next
  // sibling, so with duplicate names the first in document order wins.
  if (node.value("name", "") == name) return &node;
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const json& child : *children) {
      if (const json* found = FindNode(child, name)) return found;
    }
  }
  return nullptr;
}

// Takes a null node so that a failed FindNode can be passed straight in. The result points into
// the document and is valid only as long as that lives. A component of the right type without
// fields is passed over and the search goes on.
const json* FindFields(const json* node, std::string_view type) {
  if (!node || !node->contains("components")) return nullptr;
  for (const json& c : (*node)["components"]) {
    if (c.value("type", "") == type && c.contains("fields")) return &c["fields"];
  }
  return nullptr;
}

std::shared_ptr<Mesh> NodeMesh(const json& root, std::string_view node) {
  const json* fields = FindFields(FindNode(root, node), "MeshFilter");
  if (!fields || !fields->contains("Mesh") || !(*fields)["Mesh"].is_object()) return nullptr;
  return LoadMesh((*fields)["Mesh"], node);
}

Vec2 ReadVec2(const json* fields, const char* name, Vec2 fallback) {
  if (!fields || !fields->contains(name) || !(*fields)[name].is_array() || (*fields)[name].size() < 2) return fallback;
  return {(*fields)[name][0].get<float>(), (*fields)[name][1].get<float>()};
}

MeshRenderer& AddMeshObject(World& world, const char* name, Transform& parent, std::shared_ptr<Mesh> mesh,
                            std::shared_ptr<Material> material, Vec3 position) {
  GameObject* object = world.CreateObject(name, &parent);
  object->GetTransform().SetLocalPosition(position);
  object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return *renderer;
}

// Maps an index to a fixed value from 0 to 1, both ends included, so the same pieces are chosen on
// every run. The multiplications wrap at 32 bits, which is well defined for unsigned values, and
// the low 16 bits are kept. Index 0 gives exactly 0.
float PieceHash(int i) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
  h = (h ^ (h >> 15)) * 2246822519u;
  return static_cast<float>((h ^ (h >> 13)) & 0xFFFF) / 65535.0f;
}

// The picture's pieces as placed triangles, from the packed table the game loads or from a
// node per piece (a template baked to be read).
std::vector<PlacedTriangle> PictureTriangles(const json& root) {
  std::vector<PlacedTriangle> triangles;
  const json* piecesNode = FindNode(root, "Pieces");
  // Once a packed table is found it alone decides the result: if its types don't fit or it fails
  // to unpack, the list comes back empty and the child nodes aren't tried.
  if (const json* packed = FindFields(piecesNode, "PackedPieces")) {
    const json& data = (*packed)["Data"];
    const json& count = (*packed)["Count"];
    if (data.is_binary() && count.is_number_integer()) {
      triangles = UnpackTriangles(data.get_binary(), count.get<int64_t>(), "Pieces").value_or(triangles);
    }
    return triangles;
  }
  if (!piecesNode || !piecesNode->contains("children")) return triangles;
  for (const json& piece : (*piecesNode)["children"]) {
    const json* fields = FindFields(&piece, "PolyPiece");
    if (!fields) continue;
    const json& vertices = (*fields)["PolygonVertices"];
    const json& colors = (*fields)["PolygonColor"];
    if (!vertices.is_array() || vertices.size() != 3 || !colors.is_array() || colors.size() != 3) continue;
    PlacedTriangle t;
    for (size_t k = 0; k < 3; ++k) {
      t.corners[k] = {vertices[k][0].get<float>(), vertices[k][1].get<float>()};
      t.colors[k] = Color32::From(Color::FromHex(colors[k].get<std::string>()).value_or(Color::White()));
    }
    const json& p = piece["position"];
    // The corners stay relative to this position; AddPieces gives it to the object's transform
    // instead of adding it to the corners.
    t.position = {p[0].get<float>(), p[1].get<float>()};
    triangles.push_back(t);
  }
  return triangles;
}

// The broken-looking pieces: a scattering of the picture's own triangles in full colour.
void AddPieces(World& world, const json& root, Transform& parent, const std::shared_ptr<Material>& material) {
  int index = 0;
  for (const PlacedTriangle& t : PictureTriangles(root)) {
    // The index moves on for skipped triangles too, so the choice depends only on a triangle's
    // place in the list. An even spread of hashes lets about 22 in 100 pass; the first one passes
    // every time because its hash is 0.
    if (PieceHash(index++) > kBrokenShare) continue;
    auto mesh = std::make_shared<Mesh>("Piece");
    mesh->SetPositions({Vec3(t.corners[0], 0.0f), Vec3(t.corners[1], 0.0f), Vec3(t.corners[2], 0.0f)});
    mesh->SetColors32({t.colors[0], t.colors[1], t.colors[2]});
    mesh->SetIndices({0, 1, 2});
    // The pieces share one material, so the director's single _StartTime reaches them together.
    AddMeshObject(world, "Piece", parent, std::move(mesh), material, Vec3(t.position, 0.0f));
  }
}

// The first level of the shipped order.
constexpr std::string_view kLevelUid = "RedApple";

}  // namespace

// The checks that can return false come before the first object is created, so a failed build adds
// no objects to the world.
bool BuildPictureScene(World& world) {
  if (!SandboxReady(world)) return false;
  auto* render = world.GetSystem<RenderSystem>();
  auto* bundles = world.Services().Get<ContentBundles>();
  if (!bundles) {
    LogError("the picture sandbox needs the content bundles");
    return false;
  }
  PictureMaterials::Register(*render);
  MaterialRegistry& materials = render->Materials();

  const std::string uid(kLevelUid);
  std::optional<json> document = bundles->ReadTemplate("poly", uid + "_level");
  if (!document || !document->contains("root")) {
    LogError("the picture sandbox found no template {0}_level in the poly bundle", uid);
    return false;
  }
  // This reference and the field pointers taken from it point into document, which has to stay
  // alive and unchanged until the scene is built.
  const json& root = (*document)["root"];
  auto artwork = NodeMesh(root, "Artwork");
  auto card = NodeMesh(root, "BackgroundMesh");
  if (!artwork) {
    LogError("the template {0}_level has no artwork mesh", uid);
    return false;
  }
  const json* info = FindFields(&root, "FLevelInfo");
  const json* appearanceFields = FindFields(&root, "Appearance");

  GameObject* cameraObject = world.CreateObject("Main Camera", nullptr, false);
  cameraObject->SetTag(std::string(Camera::kMainCameraTag));
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->FieldOfView = 60.0f;
  auto* gradient = cameraObject->AddComponent<CameraGradientBackground>();
  gradient->Mat = materials.Find("CameraGradient");
  cameraObject->SetActive(true);
  gradient->SwitchColors(info ? info->value("GradientTopColor", "") : "", info ? info->value("GradientBottomColor", "") : "",
                         1.0f);

  // The game places a level further from its camera than the sandbox does; here the picture
  // is fitted into the upper part of the view, where the game shows it above the catapult.
  const Bounds& bounds = artwork->LocalBounds();
  const Vec3 size = bounds.max - bounds.min;
  // The smaller ratio fits both sides and keeps the proportions: artwork of 10.8 by 7 gives
  // min(0.5, 1) = 0.5 and appears 5.4 by 3.5. The floor of 0.01 avoids a division by zero for a
  // flat mesh.
  const float scale = std::min(kFit.x / std::max(size.x, 0.01f), kFit.y / std::max(size.y, 0.01f));
  const Vec3 centre = 0.5f * (bounds.min + bounds.max);
  // Kept inactive until everything below it is wired, so the director doesn't start with unset
  // references.
  GameObject* level = world.CreateObject(uid + "_level", nullptr, false);
  level->GetTransform().SetLocalScale(Vec3(scale));
  // The position is not affected by the level's own scale, so the centre is scaled here. With
  // centre (2, 3) and scale 0.5 the level goes to (-1, -0.6), which puts the artwork's centre at
  // (0, 0.9).
  level->GetTransform().SetLocalPosition(Vec3(-centre.x * scale, kPictureCentreY - centre.y * scale, 0.0f));

  GameObject* background = world.CreateObject("Background", &level->GetTransform());
  auto* fade = background->AddComponent<BackgroundFadeIn>();
  if (card) {
    // The camera looks along +z from -10, so a larger z is further away: the card sits behind the
    // artwork and the pieces, at -0.01, in front of it.
    fade->MeshRenderer = &AddMeshObject(world, "BackgroundMesh", background->GetTransform(), card,
                                        materials.Find("PolyBackground"), {0, 0, 0.05f});
  }
  MeshRenderer& art = AddMeshObject(world, "Artwork", level->GetTransform(), artwork, materials.Find("PolyArtAppear"),
                                    {0, 0, 0});
  GameObject* pieces = world.CreateObject("Pieces", &level->GetTransform(), false);
  pieces->GetTransform().SetLocalPosition({0, 0, -0.01f});
  auto pieceMaterial = materials.Find("PolyPiece");
  pieceMaterial->SetFloat("_Frequency", 8.0f);
  AddPieces(world, root, pieces->GetTransform(), pieceMaterial);

  auto* appearance = level->AddComponent<Appearance>();
  appearance->MeshRenderer = &art;
  appearance->BackgroundFadeIn = fade;
  appearance->AppearMaterial = materials.Find("PolyArtAppear");
  appearance->WaveMaterial = materials.Find("PolyArtWave");
  appearance->ArtBGMaterial = materials.Find("PolyArtBackground");
  appearance->DisappearMaterial = materials.Find("PolyArtDisappear");
  appearance->PolyPieceMaterial = pieceMaterial;
  appearance->AppearOrigin = ReadVec2(appearanceFields, "AppearOrigin", {0, 0});
  appearance->WaveOrigin = ReadVec2(appearanceFields, "WaveOrigin", {0, 0});
  auto* director = level->AddComponent<PictureSandboxDirector>();
  director->Art = appearance;
  director->Pieces = pieces;
  director->PieceMaterial = pieceMaterial;
  level->SetActive(true);
  return true;
}

}  // namespace pigmenta
