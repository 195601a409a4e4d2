#pragma once
// SceneFromTemplate: a scene built from a template of the library, for
//   world.RegisterScene("InGame", SceneFromTemplate(library, "InGame"));
// The template's root node stands for the scene: its children become the scene's root
// objects (Template::InstantiateScene).

#include <string>

#include "engine/scene/World.h"

namespace pigmenta {

class TemplateLibrary;

/// A scene builder that instantiates template `name` of `library` when the scene loads;
/// an unknown name logs "Template {0} is not known" and the load reports failure. The
/// library must outlive the registered scene.
World::SceneBuilder SceneFromTemplate(TemplateLibrary& library, std::string name);

}  // namespace pigmenta
