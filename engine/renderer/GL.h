// GL headers for the renderer's files, and whether a GL context is current (unit tests run without one).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine::gl {
bool available();
void setAvailable(bool on);
} // namespace engine::gl
