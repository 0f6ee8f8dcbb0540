#include "HostileScenes.h"
#include "IncludedFileFeed.h"
#include "SceneScreening.h"
#include "TestScenes.h"

#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int openFile(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(descriptor, 0) << path;
    return descriptor;
}

// The feed of the file at `path`, its pipe opened by name as Coin opens it.
class OpenedFeed {
public:
    explicit OpenedFeed(const std::string& path)
        : descriptor_(openFile(path))
        , feed_(descriptor_)
    {
        close(descriptor_);
        EXPECT_EQ(feed_.openProblem(), "");
        EXPECT_TRUE(feed_.openBy([this] {
            pipe_ = open(feed_.coinName().c_str(), O_RDONLY | O_CLOEXEC);
            return pipe_ >= 0;
        }));
    }
    ~OpenedFeed() { close(pipe_); }
    OpenedFeed(const OpenedFeed&) = delete;
    OpenedFeed& operator=(const OpenedFeed&) = delete;

    IncludedFileFeed& feed() { return feed_; }

    // The next bytes there are, as much as one read gives.
    std::string readSome() const
    {
        char block[4096];
        const ssize_t got = read(pipe_, block, sizeof block);
        return got > 0 ? std::string(block, static_cast<std::size_t>(got)) : "";
    }
    std::string readAll() const
    {
        std::string bytes;
        for (std::string some = readSome(); !some.empty(); some = readSome()) {
            bytes += some;
        }
        return bytes;
    }

private:
    int descriptor_;
    IncludedFileFeed feed_;
    int pipe_ = -1;
};

// The nesting of braces in text without strings or comments.
int deepest(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    for (const char c : text) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

TEST(SceneViewerIncludedFileFeed, GivesACompressedFileDecompressed)
{
    e2e::TemporaryDirectory directory;
    const std::string path = directory.file("part.iv.gz");
    writeGzipped(path, manyPointsScene(100000), "", 0, "");
    OpenedFeed opened(path);
    EXPECT_EQ(opened.readAll(), manyPointsScene(100000));
    EXPECT_EQ(opened.feed().finish(), "");
}

// The levels appended after the reader's first block reach it only as far
// as the checks let them.
TEST(SceneViewerIncludedFileFeed, ChecksTheBytesTheFileGainsWhileItIsRead)
{
    e2e::TemporaryDirectory directory;
    const std::string path = directory.write("part.iv", manyPointsScene(100000));
    OpenedFeed opened(path);
    const std::string first = opened.readSome();
    ASSERT_FALSE(first.empty());
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    const std::string levels = nestedToDepth(1000000).substr(22);
    EXPECT_EQ(std::fwrite(levels.data(), 1, levels.size(), file), levels.size());
    EXPECT_EQ(std::fclose(file), 0);
    const std::string given = first + opened.readAll();
    EXPECT_GT(given.size(), manyPointsScene(100000).size());
    EXPECT_LE(deepest(given), deepestNestingAllowed());
    EXPECT_EQ(opened.feed().finish(), nestingProblem(1000000));
}

// A reader that stops reading, as Coin does at an error, holds nothing up.
TEST(SceneViewerIncludedFileFeed, EndsWhenTheReaderStopsReading)
{
    e2e::TemporaryDirectory directory;
    OpenedFeed opened(directory.write("part.iv", manyPointsScene(1000000)));
    ASSERT_FALSE(opened.readSome().empty());
    EXPECT_EQ(opened.feed().finish(), "");
}

} // namespace
