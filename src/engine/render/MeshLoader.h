#pragma once
// The mesh asset format, as JSON text or its CBOR encoding:
//   {"Positions":[x,y,z,...], "Colors":[r,g,b,a,...], "Uv0":[u,v,...], "Uv1":[...],
//    "Uv2":[...], "Indices":[i,...]}
// Colours are 0..1 floats. In CBOR any channel may instead be a byte string of packed
// little-endian 32-bit floats (unsigned 32-bit integers for "Indices"), read with one copy;
// the baker writes big meshes that way. Only "Positions" and "Indices" are required; a channel of the
// wrong length is padded or cut to the vertex count with a warning line. A file that does
// not parse, or lacks the required arrays, gives nullptr and an error line naming it.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pigmenta {

class Mesh;

/// Builds a mesh from the parsed asset object; `name` names it in error lines.
std::shared_ptr<Mesh> LoadMesh(const nlohmann::json& asset, std::string_view name);
std::shared_ptr<Mesh> LoadMeshJson(std::string_view text, std::string_view name);
std::shared_ptr<Mesh> LoadMeshCbor(std::span<const uint8_t> bytes, std::string_view name);

/// The asset object of a mesh (channels that are empty are left out).
nlohmann::json MeshToJson(const Mesh& mesh);

}  // namespace pigmenta
