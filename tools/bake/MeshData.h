#pragma once
// MeshData: the mesh asset format shared with the renderer, as a CBOR/JSON object
//   {"Positions": [x, y, z, ...], "Colors": [r, g, b, a, ...], "Uv0": [u, v, ...],
//    "Uv1": [...], "Uv2": [...], "Indices": [i, ...]}
// with float channels in 0..1 for colours. Empty channels are left out. What the picture
// meshes carry in Uv0..Uv2 is written down in tools/bake/README.md.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace pigmenta::bake {

/// How numeric data is written: Packed for the game (CBOR byte strings of little-endian
/// values, read in one pass), Readable as plain lists (JSON text for people to read).
enum class DataForm { Packed, Readable };

struct MeshData {
  std::vector<float> positions;  // 3 per vertex
  std::vector<float> colors;     // 4 per vertex
  std::vector<float> uv0;        // 2 per vertex
  std::vector<float> uv1;
  std::vector<float> uv2;
  std::vector<uint32_t> indices;  // 3 per triangle

  size_t VertexCount() const { return positions.size() / 3; }
  nlohmann::json ToJson(DataForm form = DataForm::Packed) const;
};

}  // namespace pigmenta::bake
