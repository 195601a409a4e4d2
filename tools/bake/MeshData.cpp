/*
 * Writes a mesh as a JSON object with one key per channel. A single helper turns the float
 * channels into either packed bytes or a plain list, and the indices make the same choice
 * separately because their element type differs.
 */
#include "MeshData.h"

#include <span>

#include "engine/core/PackedBytes.h"

namespace pigmenta::bake {
namespace {

nlohmann::json Floats(const std::vector<float>& values, DataForm form) {
  if (form == DataForm::Packed) return nlohmann::json::binary(PackAll(std::span<const float>(values)));
  nlohmann::json out = nlohmann::json::array();
  out.get_ref<nlohmann::json::array_t&>().reserve(values.size());
  // Stored as the float itself so CBOR writes 4-byte floats.
  for (const float v : values) out.push_back(static_cast<double>(v));
  return out;
}

}  // namespace

nlohmann::json MeshData::ToJson(DataForm form) const {
  nlohmann::json out = nlohmann::json::object();
  out["Positions"] = Floats(positions, form);
  // Positions and Indices get a key even when empty; a reader must accept that the other channels
  // may be missing.
  if (!colors.empty()) out["Colors"] = Floats(colors, form);
  if (!uv0.empty()) out["Uv0"] = Floats(uv0, form);
  if (!uv1.empty()) out["Uv1"] = Floats(uv1, form);
  if (!uv2.empty()) out["Uv2"] = Floats(uv2, form);
  if (form == DataForm::Packed) {
    out["Indices"] = nlohmann::json::binary(PackAll(std::span<const uint32_t>(indices)));
  } else {
    out["Indices"] = indices;
  }
  return out;
}

}  // namespace pigmenta::bake
