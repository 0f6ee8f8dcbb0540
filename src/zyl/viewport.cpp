#include "zyl/viewport.h"

#include <GL/glu.h>

#include <cstdio>

void zylCheckGLErrors(const char* file, int line)
{
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        // GLU has no text for codes it does not know and then gives null.
        const auto* text = reinterpret_cast<const char*>(gluErrorString(code));
        std::fprintf(stderr, "%s:%d %s\n", file, line, text ? text : "unknown error");
        std::fflush(stderr);
    }
}

ZylViewport::ZylViewport(bool fetch)
    : fields{0, 0, 0, 0}
{
    if (fetch) {
        get();
    }
}

// The checks stay at lines 28, 30, 36 and 38, which their reports name.
void ZylViewport::get()
{
    ZYL_CHECK_GL_ERRORS();
    glGetIntegerv(GL_VIEWPORT, fields);
    ZYL_CHECK_GL_ERRORS();
}

// Negative or zero sizes go to OpenGL as they are; it reports them itself.
void ZylViewport::set()
{
    ZYL_CHECK_GL_ERRORS();
    glViewport(fields[0], fields[1], fields[2], fields[3]);
    ZYL_CHECK_GL_ERRORS();
}

void ZylViewport::set(GLint width, GLint height)
{
    fields[2] = width;
    fields[3] = height;
    set();
}
