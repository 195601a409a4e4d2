/*
 * Binds the window's framebuffer, then clears colour, depth and stencil; glClear ignores the
 * viewport, so bars are covered too.
 */
#include "engine/window/ClearColorSystem.h"

#include <epoxy/gl.h>

#include "engine/window/Window.h"

namespace pigmenta {

void ClearColorSystem::OnRender(World& /*world*/) {
  window_.BindDefaultFramebuffer();
  glClearColor(color_.r, color_.g, color_.b, color_.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace pigmenta
