#include "GlutTestLoop.h"
#include "e2e/Image.h"

#include <glutwin/GlutWindow.h>
#include <zyl/framebuffer.h>
#include <zyl/internal/TgaWriter.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <sstream>
#include <string>
#include <vector>

// While set, every array new-expression in this test program throws
// std::bad_alloc: the way to show what a snapshot does when its pixel store
// cannot be allocated.
static bool refuseArrayAllocations = false;
// Lets the test prove that an allocation was really attempted and refused, and not just avoided.
static int refusedArrayAllocations = 0;

// Only the array form is replaced, so strings and other containers that use plain operator new
// keep working during a refusal. The library's default nothrow array form calls this one and turns
// the exception into a null pointer, so it is refused as well.
void* operator new[](std::size_t size)
{
    if (refuseArrayAllocations) {
        ++refusedArrayAllocations;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like a lack of memory; asking for one byte gives
    // an empty array a valid address.
    if (void* memory = std::malloc(size > 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Pairs with the replacement above.
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

// The compiler may call this sized form instead; the memory came from malloc either way and must
// go back through free.
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using Depth = ZylFrameBufferZ<GLuint, GL_UNSIGNED_INT>;
using Stencil = ZylFrameBufferStencil<GLubyte, GL_UNSIGNED_BYTE>;

// Takes int so that a table can write 0xFF, which a list of signed char would reject as narrowing.
// Zero bytes are kept, as the string grows by one for each value.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int value : values) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

// Every byte in hexadecimal, so that a failure shows where two files differ.
std::string hex(const std::string& data)
{
    std::string text;
    char digits[4];
    for (const char c : data) {
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
        text += digits;
    }
    return text;
}

// Writes what the snapshot already holds and reads nothing new from the buffer. The binary flag
// keeps newlines as single bytes on every platform.
template <typename Snapshot>
std::string ppmOf(Snapshot& snapshot)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    snapshot.writePPM(out);
    return out.str();
}

template <typename Snapshot>
std::string tgaOf(Snapshot& snapshot)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    snapshot.writeTGA(out);
    return out.str();
}

std::string pngOf(ZylFrameBufferRGB& snapshot)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    snapshot.writePNG(out);
    return out.str();
}

// The constructor reads the current viewport, so this gives the buffer as it is now, to set
// against a snapshot taken earlier.
template <typename Snapshot>
std::string ppmNow()
{
    Snapshot snapshot;
    return ppmOf(snapshot);
}

// Scissored clears: they touch exactly the pixels asked for, with values that
// reach the buffer unchanged.
template <typename Clear>
void clearRect(int x, int y, int width, int height, Clear clear)
{
    // glClear ignores the viewport but obeys the scissor box; without the test enabled each call
    // would clear the whole window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    clear();
    glDisable(GL_SCISSOR_TEST);
}

void paintColour(int x, int y, int width, int height, int r, int g, int b)
{
    clearRect(x, y, width, height, [&] {
        // Dividing by 255 gives the level that an 8-bit channel stores as the same number,
        // provided dithering is off, as SetUp arranges.
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}

// The depth buffer has 24 bits; glReadPixels widens a stored value z to 32
// bits as (z << 8) | (z >> 16). A clear to z / (2^24 - 1) stores z exactly.
void paintDepth(int x, int y, int width, int height, GLuint depth24)
{
    clearRect(x, y, width, height, [&] {
        // The division is done in double; a float quotient could round to a neighbouring 24-bit
        // value.
        glClearDepth(depth24 / 16777215.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    });
}

// Clears obey the stencil write mask, so the value arrives whole only while the mask is 255.
void paintStencil(int x, int y, int width, int height, int value)
{
    clearRect(x, y, width, height, [&] {
        glClearStencil(value);
        glClear(GL_STENCIL_BUFFER_BIT);
    });
}

// Returns the widened 32-bit value, not the 24 bits painted: 0x404040 comes back as 0x40404040.
GLuint depthAt(int x, int y)
{
    GLuint depth = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &depth);
    return depth;
}

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The sixteen values come in OpenGL's column order, the same order glLoadMatrixf takes, so they
// compare directly with a loaded array.
std::vector<GLfloat> matrix(GLenum name)
{
    GLfloat values[16];
    glGetFloatv(name, values);
    return std::vector<GLfloat>(values, values + 16);
}

// One window, created once, gives the whole test program its GL context; the
// snapshots read its back buffer, the read buffer of a double-buffered window.
class Snapshots : public ::testing::Test {
protected:
    // Runs once for each suite, including every typed one below. The static pointer keeps it to a
    // single window, which is never deleted and so outlives all suites.
    static void SetUpTestSuite()
    {
        glutwin_test::keepRegistryOpen();
        static GlutWindow* window = new GlutWindow("Snapshots", 16, 16, 600, 0, 50);
        (void)window;
        windowId = glutGetWindow();
    }

    void SetUp() override
    {
        glutSetWindow(windowId);
        // Dithering could alter the painted colours, and a narrower stencil mask left by an
        // earlier test would cut the painted values.
        glDisable(GL_DITHER);
        glStencilMask(255);
        // Starting without a pending error makes sure that one found in TearDown belongs to this
        // test.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void TearDown() override
    {
        // Reading the error also clears it, so it is not blamed on the next test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the scenario left a GL error behind";
    }

    static int windowId;
};

int Snapshots::windowId = 0;

struct Pixel {
    int x;
    int y;
    int r;
    int g;
    int b;
};

TEST_F(Snapshots, ColourFilesHoldEveryByteOfTheViewport)
{
    // A table: one case a line, laid out by hand.
    // clang-format off
    const struct {
        const char* name;
        int x, y, width, height;
        std::vector<Pixel> pixels;
        std::string ppm;
        std::string tga;
    } cases[] = {
        {"2x1 red, blue", 0, 0, 2, 1, {{0, 0, 255, 0, 0}, {1, 0, 0, 0, 255}},
         "P6 2 1 255\n" + bytes({0xFF, 0, 0, 0, 0, 0xFF}),
         bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 0, 0, 0xFF, 0xFF, 0, 0})},
        {"1x2 red at the bottom, green on top: PPM top first, TGA bottom first", 0, 0, 1, 2,
         {{0, 0, 255, 0, 0}, {0, 1, 0, 255, 0}},
         "P6 1 2 255\n" + bytes({0, 0xFF, 0, 0xFF, 0, 0}),
         bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 24, 0, 0, 0, 0xFF, 0, 0xFF, 0})},
        {"3x2 away from the origin, rows of nine bytes without padding", 5, 3, 3, 2,
         {{5, 3, 1, 2, 3}, {6, 3, 4, 5, 6}, {7, 3, 7, 8, 9},
          {5, 4, 10, 11, 12}, {6, 4, 13, 14, 15}, {7, 4, 16, 17, 18}},
         "P6 3 2 255\n" + bytes({10, 11, 12, 13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0,
                3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16})},
    };
    // clang-format on
    for (const auto& row : cases) {
        paintColour(0, 0, 16, 16, 255, 255, 255);
        for (const Pixel& p : row.pixels) {
            paintColour(p.x, p.y, 1, 1, p.r, p.g, p.b);
        }
        glViewport(row.x, row.y, row.width, row.height);
        ZylFrameBufferRGB snapshot;
        EXPECT_EQ(snapshot.width(), static_cast<unsigned int>(row.width)) << row.name;
        EXPECT_EQ(snapshot.height(), static_cast<unsigned int>(row.height)) << row.name;
        EXPECT_EQ(hex(ppmOf(snapshot)), hex(row.ppm)) << row.name;
        EXPECT_EQ(hex(tgaOf(snapshot)), hex(row.tga)) << row.name;
        // PNG's rows run from the top, as PPM's do.
        EXPECT_EQ(e2e::Image::fromPng(pngOf(snapshot)), e2e::Image::fromPpm(row.ppm)) << row.name;
    }
}

// M = 4294960384. The buffer cannot hold every 32-bit depth, so each row
// names a value it holds exactly (checked first) and lies where truncation
// and rounding of 255 * (M - d) / M give different bytes, or beyond M.
TEST_F(Snapshots, DepthFileIsAGreyScaleFromNearWhiteToFarBlack)
{
    // Drivers widen a 24-bit depth to the 32 bits read back either by
    // repeating its top bits (llvmpipe) or through a float (softpipe), which
    // differ in the last bits of some values; each row's grey holds for both.
    // A table: one case a line, laid out by hand.
    // clang-format off
    const struct {
        const char* name;
        GLuint depth24;
        GLuint repeated;
        GLuint throughFloat;
        int grey;
    } cases[] = {
        {"cleared to 1.0", 0xFFFFFF, 4294967295u, 4294967295u, 0},
        {"cleared to 0", 0, 0, 0, 255},
        {"the largest value at or below half of M: 127.50000006 truncates to 127", 0x7FFFF2, 2147480191u, 2147480191u, 127},
        {"a quarter of the way: 190.9999 truncates to 190", 0x404040, 0x40404040u, 0x40403F40u, 190},
        {"just below M: 0.00000006 gives 0", 0xFFFFE4, 0xFFFFE4FFu, 0xFFFFE4FFu, 0},
        {"just above M: a little below 0 truncates to 0", 0xFFFFE5, 0xFFFFE5FFu, 0xFFFFE5FFu, 0},
    };
    // clang-format on
    glViewport(2, 1, 1, 1);
    for (const auto& row : cases) {
        paintDepth(2, 1, 1, 1, row.depth24);
        const GLuint depth = depthAt(2, 1);
        ASSERT_TRUE(depth == row.repeated || depth == row.throughFloat) << row.name << ": read " << depth;
        EXPECT_EQ(hex(ppmNow<Depth>()), hex("P5 1 1 255\n" + bytes({row.grey}))) << row.name;
    }
}

TEST_F(Snapshots, GreyFilesRunFromTheTopRowDown)
{
    // 2x2 from the bottom left: values 1 and 2, above them 3 and 255.
    glViewport(1, 1, 2, 2);
    paintStencil(1, 1, 1, 1, 1);
    paintStencil(2, 1, 1, 1, 2);
    paintStencil(1, 2, 1, 1, 3);
    paintStencil(2, 2, 1, 1, 255);
    // The upper row comes first in the file, so 3 and 255 precede 1 and 2.
    EXPECT_EQ(hex(ppmNow<Stencil>()), hex("P5 2 2 255\n" + bytes({3, 0xFF, 1, 2}))) << "stencil values unscaled";

    // Far depth 0xFFFFFF becomes 0, near depth 0 becomes 255 and 0x404040 becomes 190; again the
    // upper row is written first.
    paintDepth(1, 1, 2, 1, 0xFFFFFF);
    paintDepth(1, 2, 1, 1, 0);
    paintDepth(2, 2, 1, 1, 0x404040);
    EXPECT_EQ(hex(ppmNow<Depth>()), hex("P5 2 2 255\n" + bytes({255, 190, 0, 0}))) << "depth";
}

// The header has two bytes for each side, so 65535 is the largest size. 65536 would be stored as
// 0, hence the refusal before any byte is written.
TEST(TgaWriter, SizeBeyondTheHeaderFieldsWritesNothingAndFailsTheStream)
{
    // Zero rows or columns need no pixels, so the limits can be reached
    // without a buffer of that size (OpenGL's viewports stop at 16384 here).
    // A table: one case a line, laid out by hand.
    // clang-format off
    const struct {
        const char* name;
        GLuint width;
        GLuint height;
        std::string written;
        bool failed;
    } cases[] = {
        {"65535 wide", 65535, 0, bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 24, 0}), false},
        {"65535 high", 0, 65535, bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 24, 0}), false},
        {"65536 wide", 65536, 0, "", true},
        {"65536 high", 0, 65536, "", true},
    };
    // clang-format on
    for (const auto& row : cases) {
        std::ostringstream out(std::ios::out | std::ios::binary);
        // The null pointer is acceptable only because one side is zero in every row and no pixel
        // is fetched.
        zyl::writeTGA(out, nullptr, row.width, row.height);
        EXPECT_EQ(hex(out.str()), hex(row.written)) << row.name;
        EXPECT_EQ(out.fail(), row.failed) << row.name;
    }
}

// What differs between the three snapshots, for the tests that hold for all.
struct ColourKind {
    using Snapshot = ZylFrameBufferRGB;
    static constexpr const char* magic = "P6";
    // Bytes in the written file, not in memory: a depth pixel is read as four bytes but written as
    // one grey byte.
    static constexpr int bytesPerPixel = 3;
    // The unpack alignment that draw() leaves set: 4 for the four-byte depth values, 1 for rows of
    // single bytes.
    static constexpr GLint alignment = 1;
    static constexpr bool colour = true;
    static constexpr bool stencil = false;
    static void paint(int x, int y, int width, int height, int level)
    {
        // One level gives three different channels, 30 for example gives 30, 225, 15, so that
        // swapped channels would show.
        paintColour(x, y, width, height, level, 255 - level, level / 2);
    }
    static void prepareDraw() {}
};

struct DepthKind {
    using Snapshot = Depth;
    static constexpr const char* magic = "P5";
    static constexpr int bytesPerPixel = 1;
    static constexpr GLint alignment = 4;
    static constexpr bool colour = false;
    static constexpr bool stencil = false;
    static void paint(int x, int y, int width, int height, int level)
    {
        // Repeats the level in all three bytes of the 24-bit depth: 30 is 0x1E and becomes
        // 0x1E1E1E. Levels above 255 would not fit.
        paintDepth(x, y, width, height, static_cast<GLuint>(level) * 0x010101u);
    }
    // Drawn depth pixels reach the buffer only through the depth test.
    static void prepareDraw()
    {
        glEnable(GL_DEPTH_TEST);
        // The draw test first covers the buffer with depth 0, the nearest value, and the default
        // GL_LESS would then reject every drawn pixel.
        glDepthFunc(GL_ALWAYS);
    }
};

struct StencilKind {
    using Snapshot = Stencil;
    static constexpr const char* magic = "P5";
    static constexpr int bytesPerPixel = 1;
    static constexpr GLint alignment = 1;
    static constexpr bool colour = false;
    static constexpr bool stencil = true;
    static void paint(int x, int y, int width, int height, int level) { paintStencil(x, y, width, height, level); }
    static void prepareDraw() {}
};

// Runs each test below once for each kind. The base depends on the template parameter, so the
// tests reach its members through this-> and TestFixture.
template <typename Kind>
class EverySnapshot : public Snapshots {
protected:
    using Snapshot = typename Kind::Snapshot;

    static std::string header(int width, int height)
    {
        return std::string(Kind::magic) + " " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
    }

    // A different level in every pixel of the rectangle.
    static void paintPattern(int x, int y, int width, int height, int firstLevel)
    {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // Levels repeat only at columns 20 apart, so rectangles up to 20 wide have
                // distinct ones. They must also stay within a byte: 8 x 8 from level 10 ends at 10
                // + 140 + 21 = 171.
                Kind::paint(x + column, y + row, 1, 1, firstLevel + 20 * row + 3 * column);
            }
        }
    }

    void TearDown() override
    {
        // Undoes prepareDraw() for the depth kind and restores the OpenGL defaults, also after a
        // failed assertion, before the base class checks for errors.
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        Snapshots::TearDown();
    }
};

using Kinds = ::testing::Types<ColourKind, DepthKind, StencilKind>;
TYPED_TEST_SUITE(EverySnapshot, Kinds);

TYPED_TEST(EverySnapshot, ReadAgainAfterAResizeRecordsTheNewSize)
{
    using Snapshot = typename TestFixture::Snapshot;
    // The pattern covers both viewports used below, so every pixel of the second read has a known
    // and distinct level.
    this->paintPattern(0, 0, 8, 8, 10);
    glViewport(0, 0, 2, 1);
    Snapshot snapshot;

    glViewport(3, 2, 3, 2);
    snapshot.read();
    EXPECT_EQ(snapshot.width(), 3u);
    EXPECT_EQ(snapshot.height(), 2u);
    const std::string file = ppmOf(snapshot);
    EXPECT_EQ(file.substr(0, file.find('\n') + 1), this->header(3, 2));
    // The new viewport has 3 x 2 = 6 pixels; a store still sized for the old one would hold only
    // 2.
    EXPECT_EQ(file.size(), this->header(3, 2).size() + 6u * TypeParam::bytesPerPixel);
    EXPECT_EQ(hex(file), hex(ppmNow<Snapshot>())) << "reads the new viewport, at its origin";
}

TYPED_TEST(EverySnapshot, ReadAgainAfterAMoveOfTheSameSizeReadsAtTheOldPlace)
{
    using Snapshot = typename TestFixture::Snapshot;
    this->paintPattern(0, 0, 2, 2, 10);
    this->paintPattern(6, 6, 2, 2, 100);
    glViewport(0, 0, 2, 2);
    Snapshot snapshot;
    const std::string before = ppmOf(snapshot);

    glViewport(6, 6, 2, 2);
    // ppmNow() reads at the new place. If both places looked alike, the comparison below would
    // pass wherever read() had looked.
    ASSERT_NE(hex(ppmNow<Snapshot>()), hex(before)) << "the two places must hold different pixels";
    // With the size unchanged, read() keeps the origin it recorded earlier; only a change of size
    // makes it take over the new one.
    snapshot.read();
    EXPECT_EQ(hex(ppmOf(snapshot)), hex(before));
}

TYPED_TEST(EverySnapshot, ZeroHeightGivesAHeaderOnlyFile)
{
    using Snapshot = typename TestFixture::Snapshot;
    // An empty viewport is not a failure: the header still gives the width of 4 and the height of
    // 0.
    glViewport(0, 0, 4, 0);
    Snapshot snapshot;
    EXPECT_EQ(ppmOf(snapshot), this->header(4, 0));
}

// A stream buffer that takes the first few bytes and refuses the rest, as a
// full disk does.
class ShortStreamBuffer : public std::stringbuf {
public:
    explicit ShortStreamBuffer(std::streamsize room)
        : room(room)
    {}

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        const std::streamsize taken = std::min(count, room);
        room -= taken;
        return std::stringbuf::xsputn(bytes, taken);
    }
    int_type overflow(int_type c) override { return room-- > 0 ? std::stringbuf::overflow(c) : traits_type::eof(); }

private:
    std::streamsize room;
};

TEST_F(Snapshots, PngWithoutPixelsOrIntoAStreamThatFillsUpFails)
{
    glViewport(0, 0, 4, 0);
    ZylFrameBufferRGB empty;
    std::ostringstream nothing(std::ios::out | std::ios::binary);
    empty.writePNG(nothing);
    EXPECT_EQ(nothing.str(), "");
    EXPECT_TRUE(nothing.fail()) << "PNG has no empty images";

    glViewport(0, 0, 16, 16);
    ZylFrameBufferRGB snapshot;
    ASSERT_GT(pngOf(snapshot).size(), 40u);
    ShortStreamBuffer buffer(40);
    std::ostream full(&buffer);
    snapshot.writePNG(full);
    EXPECT_TRUE(full.fail());
    EXPECT_LE(buffer.str().size(), 40u);
}

TYPED_TEST(EverySnapshot, TgaIsColourOnly)
{
    using Snapshot = typename TestFixture::Snapshot;
    glViewport(0, 0, 2, 3);
    Snapshot snapshot;
    std::ostringstream out(std::ios::out | std::ios::binary);
    snapshot.writeTGA(out);
    // Colour gives 18 header bytes and 2 x 3 pixels of 3 bytes, 36 in all. The other kinds write
    // nothing and leave the stream good, so a caller cannot tell from the stream that no picture
    // was written.
    EXPECT_EQ(out.str().size(), TypeParam::colour ? 18u + 2 * 3 * 3 : 0u);
    EXPECT_TRUE(out.good());
}

TYPED_TEST(EverySnapshot, DrawPutsThePixelsBackAndSaysWhichStateItLeaves)
{
    using Snapshot = typename TestFixture::Snapshot;
    glViewport(3, 2, 3, 2);
    this->paintPattern(3, 2, 3, 2, 30);
    Snapshot snapshot;
    const std::string painted = ppmOf(snapshot);

    // Overwrites the whole window, so the pixels compared after the draw can only have come from
    // the snapshot.
    TypeParam::paint(0, 0, 16, 16, 0);
    ASSERT_NE(hex(ppmNow<Snapshot>()), hex(painted)) << "the clear must change the pixels";

    // Matrices that the draw must restore, and a matrix mode it leaves changed.
    const GLfloat projection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    // The last four values are the translation column. Neither matrix is the identity, so the draw
    // reaches the right place only by setting up its own matrices.
    const GLfloat modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView);
    // The texture mode, the alignment of 8 and the mask 0x0F are all values that the draw does not
    // leave behind where it sets that state, so the checks below can tell changed from untouched.
    glMatrixMode(GL_TEXTURE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    // Set after the painting, which it would have cut. The stencil draw has to widen it: the
    // highest level, 30 + 20 + 6 = 56, is 0x38 and would become 0x08.
    glStencilMask(0x0F);
    TypeParam::prepareDraw();
    snapshot.draw();

    EXPECT_EQ(hex(ppmNow<Snapshot>()), hex(painted));
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), TypeParam::alignment);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
    // Only the stencil snapshot changes the mask, and it leaves 255; the other two keep the
    // caller's value.
    EXPECT_EQ(integer(GL_STENCIL_WRITEMASK), TypeParam::stencil ? 255 : 0x0F);
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), std::vector<GLfloat>(projection, projection + 16));
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), std::vector<GLfloat>(modelView, modelView + 16));
    // The context is shared and SetUp does not touch matrices, so the test puts the identity back
    // itself.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glStencilMask(255);
}

TYPED_TEST(EverySnapshot, StoreThatCannotBeAllocatedHoldsNothingAndFailsTheWriters)
{
    using Snapshot = typename TestFixture::Snapshot;
    glViewport(0, 0, 4, 4);
    refusedArrayAllocations = 0;
    refuseArrayAllocations = true;
    bool built = false;
    EXPECT_NO_THROW({
        Snapshot snapshot;
        snapshot.read();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        snapshot.draw();
        refuseArrayAllocations = false;
        built = true;

        EXPECT_GT(refusedArrayAllocations, 0);
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 8) << "draw must not touch OpenGL";
        std::ostringstream ppm(std::ios::out | std::ios::binary);
        snapshot.writePPM(ppm);
        EXPECT_EQ(ppm.str(), "");
        EXPECT_TRUE(ppm.fail());
        if (TypeParam::colour) {
            std::ostringstream tga(std::ios::out | std::ios::binary);
            snapshot.writeTGA(tga);
            EXPECT_EQ(tga.str(), "");
            EXPECT_TRUE(tga.fail());
        }
        if constexpr (TypeParam::colour) {
            std::ostringstream png(std::ios::out | std::ios::binary);
            snapshot.writePNG(png);
            EXPECT_EQ(png.str(), "");
            EXPECT_TRUE(png.fail());
        }
    });
    refuseArrayAllocations = false;
    EXPECT_TRUE(built);
}

}
