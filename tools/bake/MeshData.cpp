#include "MeshData.h"

namespace pigmenta::bake {
namespace {

nlohmann::json Floats(const std::vector<float>& values) {
  nlohmann::json out = nlohmann::json::array();
  out.get_ref<nlohmann::json::array_t&>().reserve(values.size());
  // Stored as the float itself so CBOR writes 4-byte floats.
  for (const float v : values) out.push_back(static_cast<double>(v));
  return out;
}

}  // namespace

nlohmann::json MeshData::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  out["Positions"] = Floats(positions);
  if (!colors.empty()) out["Colors"] = Floats(colors);
  if (!uv0.empty()) out["Uv0"] = Floats(uv0);
  if (!uv1.empty()) out["Uv1"] = Floats(uv1);
  if (!uv2.empty()) out["Uv2"] = Floats(uv2);
  out["Indices"] = indices;
  return out;
}

}  // namespace pigmenta::bake
