/*
 * Gathers the game's state into one JSON object and writes it to a file. Build fills the fixed
 * keys with empty defaults, lets the registered section providers replace them, then walks the
 * scene for the components asked for. Write opens the file first and calls Build only if that
 * worked.
 */
#include "engine/automation/StateDump.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {

// Each name is held once: setting it again swaps the provider in place.
void StateDump::SetSection(const std::string& name, SectionProvider provider) {
  for (auto& [existing, current] : sections_) {
    if (existing == name) {
      current = std::move(provider);
      return;
    }
  }
  sections_.emplace_back(name, std::move(provider));
}

nlohmann::json StateDump::Build(const World& world, const std::vector<std::string>& componentTypes) const {
  nlohmann::json dump = nlohmann::json::object();
  dump["scene"] = world.SceneName();
  dump["time"] = {{"game", world.Time().gameTime},
                  {"clock", world.Clock().Now().ToIso()}};
  dump["panels"] = nlohmann::json::array();
  dump["user"] = nullptr;
  dump["prefs"] = nlohmann::json::object();
  // This runs after the defaults so that a provider's value replaces them, and before "errors" and
  // "objects", which are set afterwards and so win over a section of the same name.
  for (const auto& [name, provider] : sections_) dump[name] = provider();
  dump["errors"] = RecentProblemLines();

  nlohmann::json objects = nlohmann::json::array();
  // Scene order, one entry per object, listing each asked component type it carries.
  std::vector<const GameObject*> stack;
  // The last item pushed is popped first, so roots and children are pushed in reverse. With roots
  // A and B and a child A1 under A, the visit order is A, A1, B.
  for (auto it = world.Roots().rbegin(); it != world.Roots().rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const GameObject* object = stack.back();
    stack.pop_back();
    // Skipping here also leaves out the whole subtree, as the children are pushed further down.
    if (!object->ActiveInHierarchy()) continue;
    nlohmann::json entry;
    for (const auto& component : object->Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      const std::string type(component->TypeName());
      if (std::find(componentTypes.begin(), componentTypes.end(), type) == componentTypes.end()) continue;
      // The entry stays null until a component matches, which is how objects without a match are
      // kept out of the list.
      if (entry.is_null()) entry = {{"path", object->Path()}};
      entry[type] = componentWriter_ ? componentWriter_(*component) : nlohmann::json::object();
    }
    if (!entry.is_null()) objects.push_back(std::move(entry));
    const auto& children = object->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  dump["objects"] = std::move(objects);
  return dump;
}

bool StateDump::Write(const World& world, const std::vector<std::string>& componentTypes,
                      const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    LogError("cannot write the state dump {0}", path);
    return false;
  }
  // Preference values and log lines may hold any bytes: what is not UTF-8 is written as
  // U+FFFD rather than stopping the dump (and the game) with an exception.
  out << Build(world, componentTypes).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return static_cast<bool>(out);
}

}  // namespace pigmenta
