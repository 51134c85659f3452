/*
 * Looks up every listed function by its "gl" name and joins the failures into one string, such as
 * "glClear, glFinish", without stopping early.
 */
#include "platform/sdl/GlFunctions.h"

#include <SDL.h>

namespace Engine::Gl {

std::string Load()
{
    std::string missing;
#define FLOTSAM_GL_LOAD(type, name)                                                       \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                     \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    FLOTSAM_GL_FUNCTIONS(FLOTSAM_GL_LOAD)
#undef FLOTSAM_GL_LOAD
    return missing;
}

} // namespace Engine::Gl
