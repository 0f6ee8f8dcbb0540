/*
 * Copies the viewport's pixels from GL into a store in memory, draws them back and writes them out
 * as image files. The base part holds the rectangle and the GL transfers, while the RGB part owns
 * the bytes. A store that could not be allocated stays null: reading and drawing then do nothing,
 * and writing sets the stream's failbit.
 */
#include "zyl/framebuffer.h"

#include "zyl/internal/NetpbmWriter.h"
#include "zyl/internal/PngWriter.h"
#include "zyl/internal/TgaWriter.h"

namespace {

// Rows are packed without padding, to match a store of 3 bytes per pixel: a row 5 pixels wide
// takes 15 bytes, where an alignment of 4 would make it 16 and overrun the store.
constexpr GLint rgbAlignment = 1;

}

ZylFrameBuffer::ZylFrameBuffer()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    x_ = viewport[0];
    y_ = viewport[1];
    width_ = static_cast<GLuint>(viewport[2]);
    height_ = static_cast<GLuint>(viewport[3]);
    size_ = width_ * height_;
}

// True tells the caller to allocate anew. Without a store that is the answer even at an unchanged
// size, so a failed allocation is tried again at the next read.
bool ZylFrameBuffer::adoptViewport(bool haveStore)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto width = static_cast<GLuint>(viewport[2]);
    const auto height = static_cast<GLuint>(viewport[3]);
    if (haveStore && width == width_ && height == height_) {
        return false;
    }
    x_ = viewport[0];
    y_ = viewport[1];
    width_ = width;
    height_ = height;
    size_ = width_ * height_;
    return true;
}

void ZylFrameBuffer::readPixels(GLenum format, GLenum type, GLint alignment, void* store) const
{
    if (!store) {
        return;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadPixels(x_, y_, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), format, type, store);
}

void ZylFrameBuffer::drawPixels(GLenum format, GLenum type, GLint alignment, const void* store,
                                bool allStencilBits) const
{
    if (!store) {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // The raster position is transformed by both matrices, so each is saved and replaced before it
    // is set.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The ortho box maps -1, -1 onto the viewport's lower-left corner.
    glRasterPos2f(-1, -1);
    if (allStencilBits) {
        glStencilMask(255);
    }
    glDrawPixels(static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), format, type, store);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void ZylFrameBuffer::writeGrey(std::ostream& out, bool haveStore,
                               const std::function<void(GLuint line, char* grey)>& greyRow) const
{
    if (!haveStore) {
        out.setstate(std::ios::failbit);
        return;
    }
    zyl::writePGM(out, width_, height_, greyRow);
}

ZylFrameBufferRGB::ZylFrameBufferRGB()
{
    // Widened before multiplying, so that three times the pixel count does not wrap in 32 bits.
    pixels = allocateStore<GLubyte>(3 * static_cast<std::size_t>(size_));
    read();
}

void ZylFrameBufferRGB::read()
{
    if (adoptViewport(pixels != nullptr)) {
        // The old store goes first, so both are never held at once.
        pixels.reset();
        pixels = allocateStore<GLubyte>(3 * static_cast<std::size_t>(size_));
    }
    readPixels(GL_RGB, GL_UNSIGNED_BYTE, rgbAlignment, pixels.get());
}

void ZylFrameBufferRGB::draw()
{
    drawPixels(GL_RGB, GL_UNSIGNED_BYTE, rgbAlignment, pixels.get(), false);
}

void ZylFrameBufferRGB::writePPM(std::ostream& out)
{
    if (!pixels) {
        out.setstate(std::ios::failbit);
        return;
    }
    zyl::writePPM(out, pixels.get(), width_, height_);
}

void ZylFrameBufferRGB::writeTGA(std::ostream& out)
{
    if (!pixels) {
        out.setstate(std::ios::failbit);
        return;
    }
    zyl::writeTGA(out, pixels.get(), width_, height_);
}

void ZylFrameBufferRGB::writePNG(std::ostream& out)
{
    if (!pixels) {
        out.setstate(std::ios::failbit);
        return;
    }
    zyl::writePNG(out, pixels.get(), width_, height_);
}
