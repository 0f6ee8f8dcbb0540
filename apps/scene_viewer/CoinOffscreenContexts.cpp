/*
 * Lets Coin draw offscreen through EGL, with four callbacks that work on a context paired with a
 * framebuffer. createOffscreen hands Coin the pair as an opaque pointer, which the other three get
 * back. Creating and destroying restore the caller's context before they return, while makeCurrent
 * leaves it noted in the pair for reinstatePrevious.
 */
#include "CoinOffscreenContexts.h"

#include "EglContext.h"
#include "PictureFramebuffer.h"

#include <Inventor/C/glue/gl.h>

#include <memory>

namespace {

// The thread's current context, put back once Coin is done with its own.
struct CurrentContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;

    static CurrentContext now()
    {
        return {eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), eglGetCurrentSurface(EGL_READ),
                eglGetCurrentContext()};
    }

    // None was current: ours is released, on its own display.
    void reinstate(EGLDisplay ours) const
    {
        if (context == EGL_NO_CONTEXT) {
            eglMakeCurrent(ours, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        } else {
            eglMakeCurrent(display, draw, read, context);
        }
    }
};

struct OffscreenContext {
    EglContext context;
    std::unique_ptr<PictureFramebuffer> framebuffer;
    // Holds one caller's context, overwritten at each makeCurrent, so calls for the same pair must
    // alternate with reinstatePrevious and not nest.
    CurrentContext previous;
};

void* createOffscreen(unsigned int width, unsigned int height)
{
    const CurrentContext before = CurrentContext::now();
    auto made = std::make_unique<OffscreenContext>();
    if (made->context.failure().empty()) {
        made->framebuffer = std::make_unique<PictureFramebuffer>(static_cast<int>(width), static_cast<int>(height), 0);
    }
    // Read before a failed pair is destroyed: reinstate needs this display to release the context
    // when the caller had none.
    const EGLDisplay ours = eglGetCurrentDisplay();
    const bool usable = made->framebuffer != nullptr && made->framebuffer->made();
    if (!usable) {
        made.reset();
    }
    before.reinstate(ours);
    // Null after a failure; otherwise the pair now belongs to Coin until destruct deletes it.
    return made.release();
}

SbBool makeCurrent(void* offscreen)
{
    auto* context = static_cast<OffscreenContext*>(offscreen);
    // Noted before the switch, after which the caller's context could no longer be asked for.
    context->previous = CurrentContext::now();
    if (!context->context.makeCurrent()) {
        return FALSE;
    }
    context->framebuffer->bindForDrawing();
    return TRUE;
}

void reinstatePrevious(void* offscreen)
{
    auto* context = static_cast<OffscreenContext*>(offscreen);
    context->previous.reinstate(eglGetCurrentDisplay());
}

void destruct(void* offscreen)
{
    auto* context = static_cast<OffscreenContext*>(offscreen);
    const CurrentContext before = CurrentContext::now();
    // Its framebuffer is deleted in its own context.
    context->context.makeCurrent();
    const EGLDisplay ours = eglGetCurrentDisplay();
    // Reset here and not left to the delete below, which runs once the caller's context is back
    // and OpenGL names would refer to that one's objects.
    context->framebuffer.reset();
    before.reinstate(ours);
    delete context;
}

} // namespace

void makeCoinsOffscreenContextsWithEgl()
{
    // Filled by position, so the order must match the struct's. Static, so that the table stays
    // valid after this function returns.
    static cc_glglue_offscreen_cb_functions functions = {createOffscreen, makeCurrent, reinstatePrevious, destruct};
    cc_glglue_context_set_offscreen_cb_functions(&functions);
}
