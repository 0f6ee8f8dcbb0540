#ifndef ZYL_FRAMEBUFFER_H
#define ZYL_FRAMEBUFFER_H

#include "glutwin/Export.h"

#include <GL/gl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <ostream>

// A copy in main memory of one buffer of the current OpenGL viewport: the
// colour, depth or stencil buffer. A snapshot reads the buffer at
// construction, can read it again (re-sizing itself when the viewport's size
// changed), draw it back into the viewport and write it as an image file.
//
// The pixel store is kept exactly as glReadPixels gives it: row 0 is the
// bottom row, each row runs left to right and follows the previous one
// without padding. When the store cannot be allocated the snapshot holds no
// pixels: read and draw do nothing, and the writers write nothing and set the
// stream's failbit. No exception leaves a snapshot.
//
// Snapshots own their stores and are used as complete objects, never deleted
// through this base (there is no virtual destructor). All operations need a
// current OpenGL context and run on the thread that owns it.
class GLUTWIN_EXPORT ZylFrameBuffer {
public:
    ZylFrameBuffer(const ZylFrameBuffer&) = delete;
    ZylFrameBuffer& operator=(const ZylFrameBuffer&) = delete;

    // Reads the buffer of the current viewport into the store. The store is
    // re-allocated, and the viewport's origin recorded, only when the
    // viewport's size changed; otherwise the origin recorded then is read.
    virtual void read() = 0;
    // Draws the store at the lower-left corner of the current viewport. It
    // leaves GL_UNPACK_ALIGNMENT at the snapshot's alignment, the matrix mode
    // at GL_MODELVIEW and (stencil) the stencil write mask at 255.
    virtual void draw() = 0;
    // Binary PPM for colour, binary PGM for depth and stencil; the stream
    // must be opened for binary output.
    virtual void writePPM(std::ostream& out) = 0;
    // Uncompressed 24-bit TGA for colour; depth and stencil write nothing.
    virtual void writeTGA(std::ostream& out) = 0;

    unsigned int width() const { return width_; }
    unsigned int height() const { return height_; }

protected:
    // Records the geometry of the current viewport.
    ZylFrameBuffer();
    ~ZylFrameBuffer() = default;

    // Reads GL_VIEWPORT; records its geometry and gives true when its size
    // differs from the recorded one or there is no store, so that the caller
    // allocates a new store for size_ elements.
    bool adoptViewport(bool haveStore);
    // glReadPixels of the recorded rectangle into the store.
    void readPixels(GLenum format, GLenum type, GLint alignment, void* store) const;
    // glDrawPixels of the store at the viewport's lower-left corner.
    void drawPixels(GLenum format, GLenum type, GLint alignment, const void* store, bool allStencilBits) const;
    // The P5 file of a one-channel snapshot, rows from the top down;
    // greyRow turns row line of the store (0 is the bottom row) into width_
    // bytes. Without a store nothing is written and failbit is set.
    void writeGrey(std::ostream& out, bool haveStore,
                   const std::function<void(GLuint line, char* grey)>& greyRow) const;

    // The read of a one-channel snapshot: a new store of size_ elements when
    // the viewport's size changed (or there is none), then glReadPixels.
    template <typename Element>
    void readChannel(std::unique_ptr<Element[]>& store, GLenum format, GLenum type)
    {
        if (adoptViewport(store != nullptr)) {
            store.reset();
            store = allocateStore<Element>(size_);
        }
        readPixels(format, type, sizeof(Element), store.get());
    }

    // writeGrey of a one-channel store, each pixel turned into one byte by
    // toByte.
    template <typename Element, typename ToByte>
    void writeGreyPGM(std::ostream& out, const Element* store, ToByte toByte) const
    {
        // A copy of the width: grey may alias any member, so width_ itself
        // would be read again for every pixel and the loop not vectorised.
        const std::size_t width = width_;
        writeGrey(out, store != nullptr, [width, store, toByte](GLuint line, char* grey) {
            const Element* pixel = store + static_cast<std::size_t>(line) * width;
            for (std::size_t column = 0; column < width; ++column) {
                grey[column] = static_cast<char>(toByte(pixel[column]));
            }
        });
    }

    // A store of count elements, or null when it cannot be allocated.
    template <typename Element>
    static std::unique_ptr<Element[]> allocateStore(std::size_t count)
    {
        try {
            return std::unique_ptr<Element[]>(new Element[count]);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    GLint x_ = 0;
    GLint y_ = 0;
    GLuint width_ = 0;
    GLuint height_ = 0;
    GLuint size_ = 0;
};

// The colour buffer: three bytes red, green, blue per pixel (GL_RGB,
// GL_UNSIGNED_BYTE, alignment 1).
class GLUTWIN_EXPORT ZylFrameBufferRGB : public ZylFrameBuffer {
public:
    ZylFrameBufferRGB();

    void read() override;
    void draw() override;
    // P6, rows from the top down.
    void writePPM(std::ostream& out) override;
    // Rows from the bottom up, blue, green, red per pixel. A width or height
    // above 65535 does not fit the header: nothing is written, failbit is set.
    void writeTGA(std::ostream& out) override;
    // 8-bit RGB PNG. A viewport without pixels (0 wide or high) writes
    // nothing and sets failbit: PNG has no empty images.
    void writePNG(std::ostream& out);

private:
    std::unique_ptr<GLubyte[]> pixels;
};

// The depth buffer, one Element per pixel read as DataType (the system uses
// GLuint with GL_UNSIGNED_INT). Written as a PGM grey scale from minValue
// (white, near) to maxValue (black, far).
template <typename Element, GLenum DataType>
class GLUTWIN_EXPORT ZylFrameBufferZ : public ZylFrameBuffer {
public:
    static constexpr Element maxValue();
    static constexpr Element minValue();

    ZylFrameBufferZ()
    {
        pixels = allocateStore<Element>(size_);
        read();
    }

    void read() override { readChannel(pixels, GL_DEPTH_COMPONENT, DataType); }

    // OpenGL writes drawn depth pixels only while the depth test is on (with
    // GL_ALWAYS they land unchanged); that state is left to the caller.
    void draw() override { drawPixels(GL_DEPTH_COMPONENT, DataType, alignment, pixels.get(), false); }

    // P5, rows from the top down: 255 * (max - d) / (max - min) truncated.
    void writePPM(std::ostream& out) override
    {
        const double top = static_cast<double>(maxValue());
        const double range = top - static_cast<double>(minValue());
        writeGreyPGM(out, pixels.get(), [top, range](Element depth) {
            // Depths above maxValue give a value between -1 and 0, which
            // truncates to 0 like maxValue itself.
            return static_cast<int>(255.0 * (top - static_cast<double>(depth)) / range);
        });
    }

    void writeTGA(std::ostream&) override {}

private:
    static constexpr GLint alignment = sizeof(Element);

    std::unique_ptr<Element[]> pixels;
};

// Deliberately short of 4294967295: the far end of the grey scale lies a
// little below the largest value, so a buffer cleared to 1.0 and every depth
// near it are black.
template <>
constexpr GLuint ZylFrameBufferZ<GLuint, GL_UNSIGNED_INT>::maxValue()
{
    return 4294960384u;
}

template <>
constexpr GLuint ZylFrameBufferZ<GLuint, GL_UNSIGNED_INT>::minValue()
{
    return 0u;
}

// The stencil buffer, one Element per pixel read as DataType (the system uses
// GLubyte with GL_UNSIGNED_BYTE). Written as a PGM of the raw values.
template <typename Element, GLenum DataType>
class GLUTWIN_EXPORT ZylFrameBufferStencil : public ZylFrameBuffer {
public:
    ZylFrameBufferStencil()
    {
        pixels = allocateStore<Element>(size_);
        read();
    }

    void read() override { readChannel(pixels, GL_STENCIL_INDEX, DataType); }

    void draw() override { drawPixels(GL_STENCIL_INDEX, DataType, alignment, pixels.get(), true); }

    // P5, rows from the top down, each value as one byte, unscaled.
    void writePPM(std::ostream& out) override
    {
        writeGreyPGM(out, pixels.get(), [](Element value) { return value; });
    }

    void writeTGA(std::ostream&) override {}

private:
    static constexpr GLint alignment = sizeof(Element);

    std::unique_ptr<Element[]> pixels;
};

#endif
