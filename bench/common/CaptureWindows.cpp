/*
 * Prepares the buffers for a capture and forms the name of its file.
 */
#include "CaptureWindows.h"

#include <GL/gl.h>

#include <cstdio>

void clearForCapture()
{
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClearDepth(0.5);
    glClearStencil(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::string captureFileName(int number)
{
    char name[16];
    // Padded with zeros to eight digits: 7 gives 00000007.ppm.
    std::snprintf(name, sizeof name, "%08d", number);
    return std::string(name) + ".ppm";
}
