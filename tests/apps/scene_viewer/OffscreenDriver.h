#ifndef TESTS_APPS_SCENE_VIEWER_OFFSCREENDRIVER_H
#define TESTS_APPS_SCENE_VIEWER_OFFSCREENDRIVER_H

#include <string>

// What the OpenGL driver that draws the viewer's pictures offers, asked in
// the test's own process as the viewer asks it: through EGL, without a
// display, under the same environment (GALLIUM_DRIVER picks Mesa's).
struct OffscreenDriver {
    // GL_RENDERER, such as "llvmpipe (LLVM 15.0.6, 256 bits)" or "softpipe";
    // empty when no context could be made.
    std::string renderer;
    // The most samples of a pixel it draws: 0 or 1 draws no smoother edges.
    int samples = 0;

    bool multisamples() const { return samples > 1; }
    // Mesa's softpipe interprets its shaders, so it compiles none for its
    // shader cache to keep.
    bool compilesShaders() const { return renderer.rfind("softpipe", 0) != 0; }
};

OffscreenDriver offscreenDriver();

#endif
