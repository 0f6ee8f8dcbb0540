/*
 * Asks the driver for its limits, and builds, binds and deletes the framebuffers of an offscreen
 * picture. The constructor always builds the drawn framebuffer, adds the resolved one only when
 * samples are asked for, and ends with the drawn one bound. Each frame goes through
 * bindForDrawing, the drawing, bindForReading and then the read. A resolved name of 0 marks the
 * case where one framebuffer serves for both.
 */
#define GL_GLEXT_PROTOTYPES
#include "PictureFramebuffer.h"

#include <GL/glext.h>

#include <algorithm>

PictureLimits PictureLimits::ofCurrentContext()
{
    GLint renderbufferSide = 0;
    GLint viewport[2] = {0, 0};
    GLint samples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSide);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // A side must fit both limits: a renderbuffer limit of 16384 with viewport limits of 8192 by
    // 16384 gives 8192 by 16384.
    return {std::min(renderbufferSide, viewport[0]), std::min(renderbufferSide, viewport[1]), samples};
}

PictureFramebuffer::PictureFramebuffer(int width, int height, int samples)
    : width(width)
    , height(height)
    , samples(samples)
{
    // Whatever an earlier call left is no failure of these.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(3, renderbuffers);
    glGenFramebuffers(1, &drawn);
    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The second framebuffer is tried only if the first is complete, so its status cannot hide a
    // failure of the first.
    if (samples > 0 && status == GL_FRAMEBUFFER_COMPLETE) {
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[2]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[2]);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    made_ = glGetError() == GL_NO_ERROR && status == GL_FRAMEBUFFER_COMPLETE;
    bindForDrawing();
}

PictureFramebuffer::~PictureFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &drawn);
    if (resolved != 0) {
        glDeleteFramebuffers(1, &resolved);
    }
    // The third name is generated even without samples, so all three are deleted whether or not
    // they were given storage.
    glDeleteRenderbuffers(3, renderbuffers);
}

void PictureFramebuffer::bindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
}

void PictureFramebuffer::bindForReading() const
{
    if (resolved == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    // The same size: each pixel is the mean of its samples.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The draw binding stays on the resolved framebuffer, so bindForDrawing must come before the
    // next frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
}
