#pragma once
// StateDump: one JSON object describing the running game, written by the "dump" script op
// and read by end-to-end tests:
//   scene    the loaded scene's name
//   time     {"game": game seconds, "clock": the local wall clock, ISO 8601}
//   panels   the panel stack, bottom to top, by type
//   user     the profile record
//   prefs    every preference key and value
//   errors   the error and warning lines logged so far
//   objects  for each active object carrying one of the asked component types: its "path"
//            and those components' reflected fields under their names
// Sections the engine cannot fill itself (panels, user, prefs, component fields) come from
// providers that the owning subsystem registers; without one they read as empty.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pigmenta {

class World;
class Component;

class StateDump {
 public:
  using SectionProvider = std::function<nlohmann::json()>;
  using ComponentWriter = std::function<nlohmann::json(const Component&)>;

  /// Sets the provider of a top-level section ("panels", "user", "prefs").
  void SetSection(const std::string& name, SectionProvider provider);
  /// Sets how a component's fields are written (the reflection module provides it).
  void SetComponentWriter(ComponentWriter writer) { componentWriter_ = std::move(writer); }

  nlohmann::json Build(const World& world, const std::vector<std::string>& componentTypes) const;
  /// Builds and writes the dump; false (with an error line) when the file cannot be written.
  bool Write(const World& world, const std::vector<std::string>& componentTypes, const std::string& path) const;

 private:
  std::vector<std::pair<std::string, SectionProvider>> sections_;
  ComponentWriter componentWriter_;
};

}  // namespace pigmenta
