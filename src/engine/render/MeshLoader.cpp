/*
 * Turns a mesh asset, given as JSON text, CBOR bytes or a parsed object, into a Mesh, and writes a
 * Mesh back to such an object. The text and byte entry points only parse, then hand over to
 * LoadMesh. It reads positions first, because their count fixes the vertex count that the other
 * channels are fitted to or checked against. A channel reader that finds bad data logs it and
 * returns nothing, and LoadMesh then gives up with nullptr.
 */
#include "engine/render/MeshLoader.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/PackedBytes.h"
#include "engine/render/Mesh.h"

namespace pigmenta {
namespace {

using nlohmann::json;

// A byte string of packed floats, as the baker writes big meshes; a value that is not finite
// would poison every bound and matrix the mesh reaches, so the channel is refused instead.
std::optional<std::vector<float>> UnpackFloats(const json::binary_t& bytes, const char* key, std::string_view name) {
  std::vector<float> values;
  if (!UnpackAll(std::span<const uint8_t>(bytes), values)) {
    LogError("mesh {0}: \"{1}\" holds {2} bytes, not whole 4-byte floats", name, key, bytes.size());
    return std::nullopt;
  }
  for (const float v : values) {
    if (!std::isfinite(v)) {
      LogError("mesh {0}: \"{1}\" holds a value that is not a finite number", name, key);
      return std::nullopt;
    }
  }
  return values;
}

// The numbers of `key` (a list, or a byte string of packed floats), or nothing (with an
// error line) when they are not all numbers. An absent key gives an empty array.
std::optional<std::vector<float>> ReadFloats(const json& asset, const char* key, std::string_view name) {
  std::vector<float> values;
  const auto it = asset.find(key);
  // Absence is not an error here: the empty array leaves the channel empty, while nullopt would
  // make LoadMesh fail.
  if (it == asset.end()) return values;
  if (it->is_binary()) return UnpackFloats(it->get_binary(), key, name);
  if (!it->is_array()) {
    LogError("mesh {0}: \"{1}\" is not an array", name, key);
    return std::nullopt;
  }
  values.reserve(it->size());
  for (const json& v : *it) {
    if (!v.is_number()) {
      LogError("mesh {0}: \"{1}\" holds a value that is not a number", name, key);
      return std::nullopt;
    }
    values.push_back(v.get<float>());
  }
  return values;
}

// An empty channel stays empty, without padding or a warning, since it means the asset has none.
// Otherwise the count is forced to match: for 4 vertices, 3 colours gain one `pad` and 6 colours
// lose the last two.
template <typename T>
void FitToVertices(std::vector<T>& channel, size_t vertexCount, std::string_view name, const char* key, T pad) {
  if (channel.empty() || channel.size() == vertexCount) return;
  LogWarning("mesh {0}: \"{1}\" has {2} entries for {3} vertices", name, key, channel.size(), vertexCount);
  channel.resize(vertexCount, pad);
}

// Indices are read as integers: a float loses exactness past 2^24.
std::optional<std::vector<uint32_t>> ReadIndices(const json& asset, size_t vertexCount, std::string_view name) {
  // at() throws when the key is absent, so the caller must have checked for "Indices" first, as
  // LoadMesh does.
  const json& array = asset.at("Indices");
  if (array.is_binary()) {
    std::vector<uint32_t> indices;
    if (!UnpackAll(std::span<const uint8_t>(array.get_binary()), indices)) {
      LogError("mesh {0}: \"Indices\" holds {1} bytes, not whole 4-byte indices", name, array.get_binary().size());
      return std::nullopt;
    }
    // Each index must be below vertexCount, so a mesh without vertices accepts only an empty index
    // list.
    for (const uint32_t index : indices) {
      if (index >= vertexCount) {
        LogError("mesh {0}: index {1} is not one of its {2} vertices", name, index, vertexCount);
        return std::nullopt;
      }
    }
    return indices;
  }
  if (!array.is_array()) {
    LogError("mesh {0}: \"Indices\" is not an array", name);
    return std::nullopt;
  }
  std::vector<uint32_t> indices;
  indices.reserve(array.size());
  for (const json& v : array) {
    // The order of the tests matters: the type is settled before any get, and negatives are
    // refused before the unsigned comparison, where -1 would turn into a huge number. A value
    // written as 3.0 is refused too, as it is not stored as an integer.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<uint64_t>() >= vertexCount) {
      LogError("mesh {0}: index {1} is not one of its {2} vertices", name, v.dump(), vertexCount);
      return std::nullopt;
    }
    indices.push_back(v.get<uint32_t>());
  }
  return indices;
}

// Integer division drops an unpaired last number: 5 numbers give 2 pairs. FitToVertices then
// settles any difference from the vertex count.
std::vector<Vec2> Pairs(const std::vector<float>& v) {
  std::vector<Vec2> out(v.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = {v[2 * i], v[2 * i + 1]};
  return out;
}

}  // namespace

std::shared_ptr<Mesh> LoadMesh(const json& asset, std::string_view name) {
  if (!asset.is_object()) {
    LogError("mesh {0} is not an object", name);
    return nullptr;
  }
  if (!asset.contains("Positions") || !asset.contains("Indices")) {
    LogError("mesh {0} lacks \"Positions\" or \"Indices\"", name);
    return nullptr;
  }
  // Both channels are read before either result is tested, so one load logs the errors of both.
  const auto positions = ReadFloats(asset, "Positions", name);
  const auto colors = ReadFloats(asset, "Colors", name);
  if (!positions || !colors) return nullptr;
  if (positions->size() % 3 != 0) {
    LogError("mesh {0}: \"Positions\" has {1} numbers, not whole x,y,z triples", name, positions->size());
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>(std::string(name));
  const size_t vertexCount = positions->size() / 3;
  std::vector<Vec3> points(vertexCount);
  // Vertex i takes numbers 3i to 3i+2, so vertex 1 is built from numbers 3, 4 and 5. The check for
  // whole triples above keeps the last read within the array.
  for (size_t i = 0; i < vertexCount; ++i) points[i] = {(*positions)[3 * i], (*positions)[3 * i + 1], (*positions)[3 * i + 2]};
  mesh->SetPositions(std::move(points));

  // Only whole groups of four become colours: 10 numbers give 2, and FitToVertices fills the
  // remaining vertices with white.
  std::vector<Color> rgba(colors->size() / 4);
  for (size_t i = 0; i < rgba.size(); ++i) {
    rgba[i] = {(*colors)[4 * i], (*colors)[4 * i + 1], (*colors)[4 * i + 2], (*colors)[4 * i + 3]};
  }
  FitToVertices(rgba, vertexCount, name, "Colors", Color::White());
  mesh->SetColors(rgba);

  static constexpr const char* kUvKeys[Mesh::kUvChannels] = {"Uv0", "Uv1", "Uv2"};
  for (int channel = 0; channel < Mesh::kUvChannels; ++channel) {
    const auto uv = ReadFloats(asset, kUvKeys[channel], name);
    if (!uv) return nullptr;
    std::vector<Vec2> pairs = Pairs(*uv);
    FitToVertices(pairs, vertexCount, name, kUvKeys[channel], Vec2(0.0f));
    mesh->SetUv(channel, std::move(pairs));
  }

  auto indices = ReadIndices(asset, vertexCount, name);
  if (!indices) return nullptr;
  mesh->SetIndices(std::move(*indices));
  return mesh;
}

std::shared_ptr<Mesh> LoadMeshJson(std::string_view text, std::string_view name) {
  std::string failure;
  // A failed parse becomes a discarded value, so one test covers it and `failure` supplies the
  // reason for the log.
  const json asset = ReadJson(text, JsonLimits::Content(), failure).value_or(json::value_t::discarded);
  if (asset.is_discarded()) {
    LogError("mesh {0} is not valid JSON: {1}", name, failure);
    return nullptr;
  }
  return LoadMesh(asset, name);
}

std::shared_ptr<Mesh> LoadMeshCbor(std::span<const uint8_t> bytes, std::string_view name) {
  std::string failure;
  const json asset = ReadCbor(bytes, JsonLimits::Content(), failure).value_or(json::value_t::discarded);
  if (asset.is_discarded()) {
    LogError("mesh {0} is not valid CBOR: {1}", name, failure);
    return nullptr;
  }
  return LoadMesh(asset, name);
}

// Positions and Indices are written even when empty, because LoadMesh refuses an asset without
// those keys.
json MeshToJson(const Mesh& mesh) {
  json asset = json::object();
  json positions = json::array();
  // Inserting a list of three appends three separate numbers, which keeps the array flat as
  // ReadFloats expects; a nested [x,y,z] would be refused as not a number.
  for (const Vec3& p : mesh.Positions()) positions.insert(positions.end(), {p.x, p.y, p.z});
  asset["Positions"] = std::move(positions);
  if (!mesh.Colors().empty()) {
    json colors = json::array();
    for (const Color32& c : mesh.Colors()) {
      const Color f = c.ToColor();
      colors.insert(colors.end(), {f.r, f.g, f.b, f.a});
    }
    asset["Colors"] = std::move(colors);
  }
  static constexpr const char* kUvKeys[Mesh::kUvChannels] = {"Uv0", "Uv1", "Uv2"};
  for (int channel = 0; channel < Mesh::kUvChannels; ++channel) {
    if (mesh.Uv(channel).empty()) continue;
    json uv = json::array();
    for (const Vec2& p : mesh.Uv(channel)) uv.insert(uv.end(), {p.x, p.y});
    asset[kUvKeys[channel]] = std::move(uv);
  }
  asset["Indices"] = mesh.Indices();
  return asset;
}

}  // namespace pigmenta
