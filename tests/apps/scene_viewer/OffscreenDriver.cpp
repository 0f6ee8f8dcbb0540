/*
 * Reads the driver's name and sample limit through a context that lasts for this one call; both
 * queries need it alive.
 */
#include "OffscreenDriver.h"

#include "EglContext.h"
#include "PictureFramebuffer.h"

#include <GL/gl.h>

OffscreenDriver offscreenDriver()
{
    const EglContext context;
    if (!context.failure().empty()) {
        return {};
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return {renderer == nullptr ? "" : renderer, PictureLimits::ofCurrentContext().samples};
}
