#ifndef BENCH_SHIMS_MODELFRAME_H
#define BENCH_SHIMS_MODELFRAME_H

#include <GL/glx.h>

// Whether the back buffer of the drawable, about to be swapped in the
// current GL context, shows a model: at least one pixel in a hundred unlike
// the pixel in its lower left corner, which the background covers in both
// viewers. A first swap of nothing but the background (the Qt viewer's black
// frame before its first expose) is no model frame. Reads the whole buffer
// back; every GL state it changes for that (the pack state, the read buffer,
// the read framebuffer and pixel pack buffer bindings) is restored.
bool backBufferShowsModel(Display* display, GLXDrawable drawable);

#endif
