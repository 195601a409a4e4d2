/*
 * Keeps templates in a map by name and hands out plain pointers to them. A miss in Find goes to
 * the loader, whose result is stored for the next call. Instantiate passes Find on as the lookup,
 * so nested templates are found and loaded the same way as the named one.
 */
#include "engine/template/TemplateLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace pigmenta {

bool TemplateLibrary::Add(std::shared_ptr<const Template> source) {
  if (!source) return false;
  const std::string& name = source->Name();
  if (templates_.contains(name)) {
    LogError("Template {0} is already held; the first one is kept", name);
    return false;
  }
  templates_.emplace(name, std::move(source));
  return true;
}

bool TemplateLibrary::AddJsonText(std::string name, std::string_view text) {
  // A null result from parsing is turned into false by Add.
  return Add(Template::FromJsonText(std::move(name), text));
}

bool TemplateLibrary::AddCbor(std::string name, std::span<const uint8_t> bytes) {
  return Add(Template::FromCbor(std::move(name), bytes));
}

const Template* TemplateLibrary::Find(std::string_view name) {
  if (const auto it = templates_.find(std::string(name)); it != templates_.end()) return it->second.get();
  if (!loader_ || name.empty()) return nullptr;
  // A miss is not remembered, so the loader is asked again each time an unknown name is looked up.
  std::shared_ptr<const Template> loaded = loader_(name);
  if (!loaded) return nullptr;
  // Storing a template with another name would break the rule that each key equals its template's
  // name.
  if (loaded->Name() != name) {
    LogError("Template {0} was asked for, but the loader gave {1}", name, loaded->Name());
    return nullptr;
  }
  const Template* found = loaded.get();
  templates_.emplace(std::string(name), std::move(loaded));
  return found;
}

std::shared_ptr<const Template> TemplateLibrary::Take(std::string_view name) {
  // Looks in the map alone; the loader is not asked for something that is about to be given away.
  const auto it = templates_.find(std::string(name));
  if (it == templates_.end()) return nullptr;
  std::shared_ptr<const Template> taken = std::move(it->second);
  templates_.erase(it);
  return taken;
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(templates_.size());
  for (const auto& entry : templates_) names.push_back(entry.first);
  // The map has no order of its own, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, World& world, Transform* parent,
                                         std::optional<Vec3> position, std::optional<Quat> rotation) {
  const Template* source = Find(name);
  if (!source) {
    LogError("Template {0} is not known", name);
    return nullptr;
  }
  return source->Instantiate(world, parent, position, rotation, Lookup());
}

}  // namespace pigmenta
