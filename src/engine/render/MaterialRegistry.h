#pragma once
// MaterialRegistry: the shared materials by name ("PolyPieceMaterial", "Default-Sprite"),
// as templates refer to them. Owned by the RenderSystem; names are looked up exactly.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pigmenta {

class Material;

class MaterialRegistry {
 public:
  /// Adds or replaces the material under `name`. A null material is refused with an error line.
  void Register(std::string name, std::shared_ptr<Material> material);
  /// The material, or nullptr with the error line "unknown material NAME".
  std::shared_ptr<Material> Get(std::string_view name) const;
  /// The material, or nullptr without a line (for optional lookups).
  std::shared_ptr<Material> Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;
  void Clear() { materials_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace pigmenta
