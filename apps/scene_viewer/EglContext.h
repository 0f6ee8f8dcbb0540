#ifndef APPS_SCENE_VIEWER_EGLCONTEXT_H
#define APPS_SCENE_VIEWER_EGLCONTEXT_H

#include <EGL/egl.h>

#include <string>

// An OpenGL context made through EGL with no window, no surface and no X
// connection: on Mesa's surfaceless platform, or else on the first EGL device
// a driver offers. It is of the compatibility profile that Coin's
// fixed-function drawing needs, and draws into framebuffer objects only.
// Every context shares one EGL display, initialised on first use and kept
// for the process. One thread.
class EglContext {
public:
    // Makes the context and makes it current; failure() says why not.
    EglContext();
    ~EglContext();

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Empty once the context is current; otherwise EGL's reason, such as
    // "EGL offers neither Mesa's surfaceless platform nor a device".
    const std::string& failure() const { return failure_; }
    // Whether the driver failed for want of memory (EGL_BAD_ALLOC), which
    // a limit on the process's memory brings about.
    bool outOfMemory() const { return outOfMemory_; }
    // Makes it the thread's current context; false when EGL refuses.
    bool makeCurrent() const;

private:
    void failWith(const char* call);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    std::string failure_;
    bool outOfMemory_ = false;
};

#endif
