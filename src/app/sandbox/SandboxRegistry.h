#pragma once
// The sandbox scenes: small scenes that show one engine feature each, run with
// `pigmenta --sandbox NAME` (`--sandbox list` prints the names). Adding a scene is one
// file with its builder (see SandboxScenes.h) and one line in SandboxRegistry.cpp.

#include <span>
#include <string_view>

namespace pigmenta {

class World;

struct SandboxScene {
  std::string_view name;
  std::string_view summary;
  /// Builds the scene into the world; false (with an error line) when it cannot.
  bool (*build)(World& world);
};

/// Every sandbox scene, in the order the list prints them.
std::span<const SandboxScene> SandboxScenes();
/// The scene named exactly `name`, or nullptr.
const SandboxScene* FindSandboxScene(std::string_view name);
/// Registers the named scene with the world and loads it now; false with an error line
/// naming the known scenes when there is no such scene.
bool StartSandbox(World& world, std::string_view name);

}  // namespace pigmenta
