/*
 * Builds a level as one JSON tree: a root with background, artwork, pieces and entries beneath it,
 * whose components point at one another by id. All ids come from one counter, and the first
 * fifteen are taken before anything is built, so early parts can refer to later ones. The
 * triangles become either one node each or one packed table, depending on the data form, and both
 * keep the geometry's order, which gives a piece its index. The embedded meshes are written in the
 * same form.
 */
#include "PictureTemplate.h"

#include <algorithm>

#include "PictureMeshes.h"
#include "engine/render/TriangleTable.h"

namespace pigmenta::bake {
namespace {

using nlohmann::json;

// Depths: the card behind the artwork, broken pieces just in front of it, entries in front of
// everything (the camera looks along +z).
constexpr float kBackgroundZ = 0.05f;
constexpr float kPiecesZ = -0.01f;
constexpr float kEntriesZ = -0.1f;

// Hands out 1, 2, 3 and so on, shared by nodes and components, so no two of them collide within a
// template. Ids depend on call order: moving or adding a call renumbers everything after it.
class IdSource {
 public:
  int Next() { return ++last_; }

 private:
  int last_ = 0;
};

json Ref(int id) { return json{{"ref", id}}; }
json Vec(float x, float y, float z) { return json::array({F32(x), F32(y), F32(z)}); }

// The enabled key is written only when false, so a component without it counts as enabled.
json Component(const char* type, int id, json fields, bool enabled = true) {
  json c{{"type", type}, {"id", id}, {"fields", std::move(fields)}};
  if (!enabled) c["enabled"] = false;
  return c;
}

// Writes one piece as a node placed at its centroid, with corners relative to that point, so
// position plus corner gives back the picture's coordinates. The caller supplies the PolyPiece id
// because it also lists that id in the breakable's Pieces.
json PieceNode(const WorldTriangle& t, int index, float minArea, const std::string& pieceMaterial,
               int pieceComponentId, IdSource& ids) {
  const Vec2 centre = t.Centroid();
  // Only the collider points are enlarged. A piece of area 0.02 with minArea 0.08 gets scale 2, so
  // its collider corners lie twice as far from the centroid while PolygonVertices keep their true
  // size.
  const float scale = ColliderScale(t.Area(), minArea);
  json vertices = json::array(), points = json::array(), colors = json::array();
  for (const Vec2& v : t.v) {
    const Vec2 local = v - centre;
    vertices.push_back(Vec(local.x, local.y, 0.0f));
    points.push_back(json::array({F32(local.x * scale), F32(local.y * scale)}));
    colors.push_back(t.color.ToHex());
  }
  // Separate declarators are evaluated left to right, which fixes the numbering; calls placed in
  // one argument list could run in any order.
  const int nodeId = ids.Next(), colliderId = ids.Next(), filterId = ids.Next(), rendererId = ids.Next();
  json components = json::array();
  components.push_back(Component("PolygonCollider2D", colliderId, {{"IsTrigger", true}, {"Points", points}}));
  components.push_back(Component("MeshFilter", filterId, {{"Mesh", nullptr}}));
  // Whole pieces show the artwork underneath; their own triangle appears when broken.
  components.push_back(Component("MeshRenderer", rendererId, {{"Material", pieceMaterial}}, false));
  components.push_back(Component("PolyPiece", pieceComponentId,
                                 {{"PieceIndex", index},
                                  {"PolygonVertices", vertices},
                                  {"PolygonColor", colors},
                                  {"MinArea", F32(minArea)},
                                  {"PCollider", Ref(colliderId)},
                                  {"MFilter", Ref(filterId)},
                                  {"MRenderer", Ref(rendererId)}}));
  // The z of 0 is relative to the Pieces node, which carries the shared depth offset.
  return json{{"name", "Piece_" + std::to_string(index)}, {"id", nodeId}, {"layer", kPieceLayer},
              {"position", Vec(centre.x, centre.y, 0.0f)}, {"components", components}};
}

// The node and its component get no id, so nothing else in the template can refer to an entry.
json EntryNode(const EntryDefinition& e) {
  const std::string name = "LE_" + e.type;
  json info{{"Type", e.type}, {"ShellType", e.shellType}, {"ResType", e.resType},
            {"AdditionalInt", e.additionalInt}, {"ConnectionIndex", e.connectionIndex}};
  json node{{"name", name}, {"template", name}, {"position", Vec(e.position[0], e.position[1], 0.0f)},
            {"scale", Vec(e.size[0], e.size[1], 1.0f)},
            {"components", json::array({json{{"type", e.type}, {"fields", {{"Info", info}}}}})}};
  // Rotation is about z only, and the key is left out when there is none.
  if (e.rotation != 0.0f) node["rotation"] = Vec(0.0f, 0.0f, e.rotation);
  return node;
}

}  // namespace

// The pieces as the game loads them: one table, its triangles in the order of the nodes the
// readable form would write.
json PackedPiecesComponent(const PictureGeometry& geometry, const std::string& pieceMaterial, int id, int breakableId) {
  // Corners are stored at true size around the centroid, as in PieceNode, but no collider scale is
  // applied; MinArea is written beside the table instead.
  std::vector<PlacedTriangle> table;
  table.reserve(geometry.triangles.size());
  for (const WorldTriangle& t : geometry.triangles) {
    PlacedTriangle placed;
    const Vec2 centre = t.Centroid();
    placed.position = centre;
    for (size_t k = 0; k < 3; ++k) {
      placed.corners[k] = t.v[k] - centre;
      // The piece's single colour is repeated for its three corners, like the PolygonColor list of
      // the readable form.
      placed.colors[k] = Color32::From(t.color);
    }
    table.push_back(placed);
  }
  return Component("PackedPieces", id,
                   {{"Count", static_cast<int>(table.size())},
                    {"MinArea", F32(geometry.minArea)},
                    {"PieceMaterial", pieceMaterial},
                    {"Level", Ref(breakableId)},
                    {"Data", json::binary(PackTriangles(table))}});
}

json BuildPictureTemplate(const PictureGeometry& geometry, const LevelDefinition& level, DataForm form,
                          const PictureMaterials& materials) {
  IdSource ids;
  // These take ids 1 to 15, ending with entriesId. In readable form each piece then uses five, its
  // PolyPiece first, so piece i has component id 16 + 5i; in packed form the table's component
  // gets 16.
  const int rootId = ids.Next(), artLevelId = ids.Next(), levelInfoId = ids.Next(), appearanceId = ids.Next();
  const int backgroundId = ids.Next(), fadeId = ids.Next();
  const int cardId = ids.Next(), cardFilterId = ids.Next(), cardRendererId = ids.Next();
  const int artworkId = ids.Next(), artFilterId = ids.Next(), artRendererId = ids.Next();
  const int piecesId = ids.Next(), breakableId = ids.Next(), entriesId = ids.Next();

  // Pieces and the bounds of their positions; the box starts empty at the origin.
  json pieces = json::array(), pieceRefs = json::array();
  // The box grows from centroids, not corners, and always contains the origin: a lone centroid at
  // (0.5, -0.3) gives (0, -0.3) to (0.5, 0).
  Vec2 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < geometry.triangles.size(); ++i) {
    const WorldTriangle& t = geometry.triangles[i];
    if (form == DataForm::Readable) {
      const int pieceComponentId = ids.Next();
      pieces.push_back(PieceNode(t, static_cast<int>(i), geometry.minArea, materials.piece, pieceComponentId, ids));
      pieceRefs.push_back(Ref(pieceComponentId));
    }
    lo = glm::min(lo, t.Centroid());
    hi = glm::max(hi, t.Centroid());
  }
  const auto total = static_cast<int>(geometry.triangles.size());
  json breakable{{"TotalPieces", total},
                 {"PiecesLeft", total},
                 {"PolyBounds", {{"Min", Vec(lo.x, lo.y, 0)}, {"Max", Vec(hi.x, hi.y, 0)}}}};
  json piecesComponents = json::array();
  if (form == DataForm::Readable) {
    // The references must go in before breakable is moved into its component. The packed form has
    // no piece nodes to refer to, so it writes no Pieces key.
    breakable["Pieces"] = std::move(pieceRefs);
    piecesComponents.push_back(Component("PolyMeshBreakable", breakableId, std::move(breakable)));
  } else {
    piecesComponents.push_back(Component("PolyMeshBreakable", breakableId, std::move(breakable)));
    // The table sits on the same node as the breakable and points back to it by id.
    piecesComponents.push_back(PackedPiecesComponent(geometry, materials.piece, ids.Next(), breakableId));
  }
  json piecesNode{{"name", "Pieces"}, {"id", piecesId}, {"layer", kPieceLayer}, {"position", Vec(0, 0, kPiecesZ)},
                  {"components", std::move(piecesComponents)}};
  if (form == DataForm::Readable) piecesNode["children"] = std::move(pieces);

  json card{{"name", "BackgroundMesh"}, {"id", cardId}, {"position", Vec(0, 0, kBackgroundZ)},
            {"components", json::array({Component("MeshFilter", cardFilterId,
                                                  {{"Mesh", BuildBackgroundMesh(geometry, level.background).ToJson(form)}}),
                                        Component("MeshRenderer", cardRendererId, {{"Material", materials.backgroundCard}})})}};
  json backgroundNode{{"name", "Background"}, {"id", backgroundId},
                      {"components", json::array({Component("BackgroundFadeIn", fadeId, {{"MeshRenderer", Ref(cardRendererId)}})})},
                      {"children", json::array({card})}};

  json artworkNode{{"name", "Artwork"}, {"id", artworkId},
                   {"components", json::array({Component("MeshFilter", artFilterId,
                                                         {{"Mesh", BuildArtworkMesh(geometry, level.seed).ToJson(form)}}),
                                               Component("MeshRenderer", artRendererId, {{"Material", materials.appear}})})}};

  json entries = json::array();
  for (const EntryDefinition& e : level.entries) entries.push_back(EntryNode(e));
  json entriesNode{{"name", "Entries"}, {"id", entriesId}, {"position", Vec(0, 0, kEntriesZ)}, {"children", entries}};

  // Starting from an explicit array makes a level without shells write an empty list; a default
  // json value would be written as null.
  json shells = json::array();
  for (const ShellCount& s : level.shells) shells.push_back({{"ShellType", s.shellType}, {"ShellsCount", s.count}});

  json components = json::array();
  // The two Parent fields refer to nodes, the others to components; one shared counter keeps such
  // references unambiguous.
  components.push_back(Component("PolyArtLevel", artLevelId,
                                 {{"TesselonsParent", Ref(piecesId)},
                                  {"BackGroundParent", Ref(backgroundId)},
                                  {"Level", Ref(breakableId)},
                                  {"BackMeshFilter", Ref(cardFilterId)},
                                  {"ForegroundMeshFilter", Ref(artFilterId)},
                                  {"BackgroundMeshRenderer", Ref(cardRendererId)},
                                  {"Appearance", Ref(appearanceId)}}));
  // The mesh scale is only recorded here: the meshes, pieces and bounds in this template stay in
  // unscaled units.
  components.push_back(Component("FLevelInfo", levelInfoId,
                                 {{"Num", 0},
                                  {"UID", level.uid},
                                  {"Shells", shells},
                                  {"Sticker", level.sticker},
                                  {"GradientTopColor", level.gradientTopColor},
                                  {"GradientBottomColor", level.gradientBottomColor},
                                  {"Background", level.background},
                                  {"PolygonMeshScale", F32(level.polygonMeshScale)},
                                  {"EntriesTransform", Ref(entriesId)}}));
  // Both origins lie at x 0 on the picture's lower edge. Since ToWorld centres the picture, one 10
  // units wide and 6 high has its lower edge at -3, giving (0, -3).
  components.push_back(Component("Appearance", appearanceId,
                                 {{"MeshRenderer", Ref(artRendererId)},
                                  {"BackgroundFadeIn", Ref(fadeId)},
                                  {"AppearMaterial", materials.appear},
                                  {"WaveMaterial", materials.wave},
                                  {"ArtBGMaterial", materials.artBackground},
                                  {"DisappearMaterial", materials.disappear},
                                  {"PolyPieceMaterial", materials.piece},
                                  {"AppearOrigin", json::array({0.0, F32(geometry.min.y)})},
                                  {"WaveOrigin", json::array({0.0, F32(geometry.min.y)})}}));

  json root{{"name", level.uid + "_level"}, {"id", rootId}, {"components", components},
            {"children", json::array({backgroundNode, artworkNode, piecesNode, entriesNode})}};
  return json{{"format", "pigmenta-template"}, {"version", 1}, {"root", root}};
}

}  // namespace pigmenta::bake
