/*
 * Answers from SDL's own record of the calling thread's current context.
 */
#include "engine/render/GlContext.h"

#include <SDL.h>

namespace pigmenta {

bool HasCurrentGlContext() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace pigmenta
