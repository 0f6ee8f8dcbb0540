#ifndef ZYL_VIEWPORT_H
#define ZYL_VIEWPORT_H

#include "glutwin/Export.h"

#include <GL/gl.h>

// Prints one line on standard error for each pending OpenGL error, draining
// the error queue: "file:line text", with gluErrorString's text. Errors are
// reported, never raised. Needs a current OpenGL context.
GLUTWIN_EXPORT void zylCheckGLErrors(const char* file, int line);

// Runs the GL error check for the place where it stands.
#define ZYL_CHECK_GL_ERRORS() zylCheckGLErrors(__FILE__, __LINE__)

// An OpenGL viewport: x, y, width and height in window pixels, in the order in
// which OpenGL reports GL_VIEWPORT. A plain value; every window embeds one and
// keeps it at the window size. Needs a current OpenGL context for get and set.
class GLUTWIN_EXPORT ZylViewport {
public:
    // All fields start at 0; with fetch, the current OpenGL viewport is read.
    explicit ZylViewport(bool fetch);

    // Reads OpenGL's viewport into the record.
    void get();
    // Applies the record to OpenGL.
    void set();
    // Stores a new size, keeps the origin, and applies the record.
    void set(GLint width, GLint height);

    // Assigning through these changes the record only, not OpenGL.
    GLint& x() { return fields[0]; }
    GLint& y() { return fields[1]; }
    GLint& width() { return fields[2]; }
    GLint& height() { return fields[3]; }

private:
    // One array, so that a single glGetIntegerv fills the whole record.
    GLint fields[4];
};

#endif
