#ifndef APPS_SCENE_VIEWER_COINOFFSCREENCONTEXTS_H
#define APPS_SCENE_VIEWER_COINOFFSCREENCONTEXTS_H

// From now on, the offscreen contexts that Coin makes for itself (to
// tessellate NURBS through GLU, among others) are EGL contexts without a
// window (EglContext), each drawing into a framebuffer object of the size
// Coin asks for, instead of GLX contexts, which need an X display: without
// one, Coin's own crash in Xlib. For the whole process; call it once, after
// Inventor is initialised, from the thread that draws.
void makeCoinsOffscreenContextsWithEgl();

#endif
