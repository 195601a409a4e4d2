#pragma once
// TemplateLibrary: templates by exact name, for nested templates, scenes and the content
// bundles (which register theirs here, or answer misses through a loader so a bundle
// can be opened on first use). It owns the templates it holds; main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/template/Template.h"

namespace pigmenta {

class TemplateLibrary {
 public:
  /// Produces the template of this name on a miss, or nullptr when there is none.
  using Loader = std::function<std::shared_ptr<const Template>(std::string_view name)>;

  TemplateLibrary() = default;
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  /// Holds `source` under its name. A second template under a held name logs an error
  /// and the first is kept; a null template is refused. True when it was added.
  bool Add(std::shared_ptr<const Template> source);
  /// Parses and adds; false (with the parser's lines) when the document cannot be used.
  bool AddJsonText(std::string name, std::string_view text);
  bool AddCbor(std::string name, std::span<const uint8_t> bytes);

  /// Asked for names the library does not hold; what it returns is kept.
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

  /// The template with exactly this name (asking the loader on a miss); nullptr when none.
  const Template* Find(std::string_view name);
  bool Contains(std::string_view name) const { return templates_.contains(std::string(name)); }
  /// Lets go of the template of this name (freed once nothing else holds it); pointers from
  /// Find for it are no longer valid. Nothing for a name not held.
  void Remove(std::string_view name) { templates_.erase(std::string(name)); }
  /// Lets go of the template of this name and hands it over (nullptr for a name not held),
  /// so its owner can choose where a large one is freed.
  std::shared_ptr<const Template> Take(std::string_view name);
  std::vector<std::string> Names() const;

  /// A lookup for nested templates; valid while this library lives.
  TemplateLookup Lookup() {
    return [this](std::string_view name) { return Find(name); };
  }

  /// Instantiates the named template with this library for its nested ones (see
  /// Template::Instantiate). An unknown name logs "Template {0} is not known" and gives
  /// nullptr.
  GameObject* Instantiate(std::string_view name, World& world, Transform* parent = nullptr,
                          std::optional<Vec3> position = std::nullopt, std::optional<Quat> rotation = std::nullopt);

 private:
  std::unordered_map<std::string, std::shared_ptr<const Template>> templates_;
  Loader loader_;
};

}  // namespace pigmenta
