/*
 * Wraps a template name in a callback that builds the scene.
 */
#include "engine/template/SceneFromTemplate.h"

#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"

namespace pigmenta {

World::SceneBuilder SceneFromTemplate(TemplateLibrary& library, std::string name) {
  return [&library, name = std::move(name)](World& world) {
    // Looked up at load time, so the library needs to hold the template only by then.
    const Template* scene = library.Find(name);
    if (!scene) {
      LogError("Template {0} is not known", name);
      return false;
    }
    scene->InstantiateScene(world, library.Lookup());
    return true;
  };
}

}  // namespace pigmenta
