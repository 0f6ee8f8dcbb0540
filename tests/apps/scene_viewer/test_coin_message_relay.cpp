/*
 * Checks what a CoinMessageRelay writes when Coin reports something through SoDebugError or
 * SoMemoryError. Each test gives the relay a temporary file to write to, posts reports with Coin's
 * own static functions, and compares the whole text written with the lines expected. Coin's error
 * handlers belong to the process, so the scopes of the relay, of a CoinMessageCatch and of a
 * CoinErrorHandlers decide who hears a report: the innermost one alive does, and the one before it
 * hears again when that one goes.
 */
#include "CoinMessageCatch.h"
#include "CoinMessageRelay.h"

#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoMemoryError.h>

#include <cstdio>
#include <string>

namespace {

// A file in place of the terminal, read back whole.
class Terminal {
public:
    Terminal()
        : file_(std::tmpfile())
    {}
    // Closing deletes the file, as std::tmpfile promises. The tests declare the Terminal before
    // the relay, so the relay is gone before its stream is.
    ~Terminal() { std::fclose(file_); }
    // A copy would close the same stream a second time.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::FILE* file() const { return file_; }
    std::string written() const
    {
        std::string text;
        // A stream just written to must be repositioned before it is read; rewinding also flushes
        // what is still buffered.
        std::rewind(file_);
        // An int, so that a byte 0xff in the text is not taken for EOF.
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    std::FILE* file_;
};

class SceneViewerCoinMessageRelay : public testing::Test {
protected:
    static void SetUpTestSuite() { SoDB::init(); }
};

TEST_F(SceneViewerCoinMessageRelay, SaysTheFirstReportOfEachKindAsOneEscapedLine)
{
    Terminal terminal;
    const CoinMessageRelay relay("scene_viewer", "model\033.iv", terminal.file());
    SoDebugError::postWarning("SoQuadMesh::GLRender", "Erroneous dimension [%d 2].\nAborting.", -1);
    // Again at the next frame, and from the next mesh: the same kind.
    SoDebugError::postWarning("SoQuadMesh::GLRender", "Erroneous dimension [%d 2].\nAborting.", -1);
    SoDebugError::postWarning("SoQuadMesh::GLRender", "Erroneous dimension [%d 2].\nAborting.", -7);
    // Another function, and another severity of the first: other kinds.
    SoDebugError::postInfo("cc_string_utf8_get_char", "decoding of \"a\xff\033[2J\a\x9b\" failed.\n\nTo disable");
    SoDebugError::postInfo("cc_string_utf8_get_char", "decoding of \"b\xff\" failed.");
    SoDebugError::post("SoQuadMesh::GLRender", "an error");
    // A memory error names no function, so the next one is of the same kind although it speaks of
    // something else.
    SoMemoryError::post("texture");
    SoMemoryError::post("mesh");
    // Eight posts leave four lines: one of three warnings, one of two infos, one error and one of
    // two memory errors. Line breaks become a space, and control bytes and bytes past ASCII become
    // text, so \a is written as \007.
    EXPECT_EQ(terminal.written(),
              "scene_viewer: model\\033.iv: Coin warning in SoQuadMesh::GLRender(): Erroneous dimension [-1 2]. "
              "Aborting.\n"
              "scene_viewer: model\\033.iv: Coin info in cc_string_utf8_get_char(): decoding of "
              "\"a\\xff\\033[2J\\007\\x9b\" failed. To disable\n"
              "scene_viewer: model\\033.iv: Coin error in SoQuadMesh::GLRender(): an error\n"
              "scene_viewer: model\\033.iv: ERROR allocating 'texture'.\n");
}

// Coin's GL glue asks GLX about a picture's context, which is EGL's.
TEST_F(SceneViewerCoinMessageRelay, SaysNothingOfAReportLeftOut)
{
    Terminal terminal;
    CoinMessageRelay relay("scene_viewer", "model.iv", terminal.file());
    // Named with the parentheses that the written line has, though the post gives the name without
    // them.
    relay.leaveOut("glxglue_isdirect()");
    SoDebugError::postWarning("glxglue_isdirect", "Couldn't get current GLX context.");
    SoDebugError::postWarning("SoQuadMesh::GLRender", "Erroneous dimension.");
    EXPECT_EQ(terminal.written(),
              "scene_viewer: model.iv: Coin warning in SoQuadMesh::GLRender(): Erroneous dimension.\n");
}

TEST_F(SceneViewerCoinMessageRelay, SaysEachKindAgainForANewScene)
{
    Terminal terminal;
    CoinMessageRelay relay("scene_viewer", "model.iv", terminal.file());
    SoDebugError::postWarning("SoQuadMesh::GLRender", "first scene");
    SoDebugError::postWarning("SoQuadMesh::GLRender", "first scene again");
    // Without this the third warning would be dropped like the second, being of the same kind.
    relay.forgetSaid();
    SoDebugError::postWarning("SoQuadMesh::GLRender", "second scene");
    EXPECT_EQ(terminal.written(),
              "scene_viewer: model.iv: Coin warning in SoQuadMesh::GLRender(): first scene\n"
              "scene_viewer: model.iv: Coin warning in SoQuadMesh::GLRender(): second scene\n");
}

void countReport(const SoError*, void* data)
{
    ++*static_cast<int*>(data);
}

TEST_F(SceneViewerCoinMessageRelay, LeavesTheReportsOfAReadToItsCatchAndGivesThemBackWhenItGoes)
{
    int before = 0;
    // Set before the relay, so these are the handlers that the relay has to put back.
    const CoinErrorHandlers counted(countReport, &before);
    Terminal terminal;
    {
        const CoinMessageRelay relay("scene_viewer", "model.iv", terminal.file());
        {
            const CoinMessageCatch read([](const std::string&) { return std::string(); });
            SoDebugError::postWarning("SoQuadMesh::GLRender", "while reading");
            EXPECT_EQ(read.first(), "Coin warning in SoQuadMesh::GLRender(): while reading");
        }
        SoDebugError::postWarning("SoQuadMesh::GLRender", "while drawing");
    }
    SoDebugError::postWarning("SoQuadMesh::GLRender", "after the relay");
    EXPECT_EQ(terminal.written(), "scene_viewer: model.iv: Coin warning in SoQuadMesh::GLRender(): while drawing\n");
    // Of the three reports only the last gets here: the catch took the first and the relay the
    // second.
    EXPECT_EQ(before, 1);
}

} // namespace
