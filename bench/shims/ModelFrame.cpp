/*
 * Judges a frame by its pixels alone: the back buffer is copied to memory as RGBA bytes, and the
 * pixels that differ from the first one are counted against a share of the area. A guard object in
 * an inner scope keeps the program's read state during the copy and puts it back before the
 * counting starts. The program's GL context has to be current, and the call has to come before the
 * swap.
 */
#include "ModelFrame.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Software rasterisers blend edge pixels a little differently; a channel
// within this of the background's is still background.
constexpr int backgroundTolerance = 8;
// The unlike pixels must make up at least one part in this many: of 640 by 480, 307200 pixels,
// 3072 are enough and 3071 are not.
constexpr int modelShareDivisor = 100;

using BindFramebuffer = void (*)(GLenum, GLuint);
using BindBuffer = void (*)(GLenum, GLuint);

template <typename Function>
Function glFunction(const char* name)
{
    return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

// The pixel store and bindings that glReadPixels depends on, as the program
// left them, put back when the read-back is over.
class SavedReadState {
public:
    SavedReadState()
    {
        for (std::size_t i = 0; i < packNames.size(); ++i) {
            glGetIntegerv(packNames[i], &pack[i]);
        }
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    }

    ~SavedReadState()
    {
        bindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
        bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        glReadBuffer(static_cast<GLenum>(readBuffer));
        for (std::size_t i = 0; i < packNames.size(); ++i) {
            glPixelStorei(packNames[i], pack[i]);
        }
    }

    SavedReadState(const SavedReadState&) = delete;
    SavedReadState& operator=(const SavedReadState&) = delete;

    // Tightly packed rows from the default framebuffer's back buffer.
    void readDefaultBackBuffer() const
    {
        // With a pack buffer bound, glReadPixels would take its pointer for an offset into that
        // buffer.
        bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The read buffer is state of the bound framebuffer, so the binding comes first, here and
        // in the destructor.
        glReadBuffer(GL_BACK);
        for (const GLenum name : packNames) {
            glPixelStorei(name, name == GL_PACK_ALIGNMENT ? 1 : 0);
        }
    }

private:
    static constexpr std::array<GLenum, 6> packNames = {GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST,   GL_PACK_ROW_LENGTH,
                                                        GL_PACK_SKIP_ROWS,  GL_PACK_SKIP_PIXELS, GL_PACK_ALIGNMENT};
    const BindFramebuffer bindFramebuffer = glFunction<BindFramebuffer>("glBindFramebuffer");
    const BindBuffer bindBuffer = glFunction<BindBuffer>("glBindBuffer");
    std::array<GLint, 6> pack{};
    GLint readBuffer = GL_BACK;
    GLint readFramebuffer = 0;
    GLint packBuffer = 0;
};

// One channel is enough: a difference of 8 is still background, 9 is not. Alpha is not compared.
bool unlike(const unsigned char* pixel, const unsigned char* background)
{
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(pixel[channel] - background[channel]) > backgroundTolerance) {
            return true;
        }
    }
    return false;
}

}

bool backBufferShowsModel(Display* display, GLXDrawable drawable)
{
    unsigned int width = 0;
    unsigned int height = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &width);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
    // An empty buffer would pass the last test, 0 >= 0, as a model.
    if (width == 0 || height == 0) {
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    {
        const SavedReadState saved;
        saved.readDefaultBackBuffer();
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }
    std::size_t modelPixels = 0;
    for (std::size_t offset = 0; offset < pixels.size(); offset += 4) {
        // glReadPixels delivers the bottom row first, so the data begins with the corner pixel
        // that serves as background.
        modelPixels += unlike(&pixels[offset], pixels.data()) ? 1 : 0;
    }
    // Multiplying avoids a limit rounded down: 150 pixels need two unlike ones, where 150 / 100
    // would ask for one.
    return modelPixels * modelShareDivisor >= static_cast<std::size_t>(width) * height;
}
