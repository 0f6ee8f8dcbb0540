/*
 * Checks the bytes, the error number and the presence or absence of a file after
 * zyl::NewFileWriter has run against a real directory. A test calls create, which gives 0 or an
 * errno value, then write, which passes a callback the std::ostream to fill and gives such a value
 * too. The limit tests do this in a child process, since they change its signals and resource
 * limits. The last test puts FileDescriptorBuffer under a plain std::ostream, without a writer.
 */
#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <zyl/NewFileWriter.h>
#include <zyl/internal/FileDescriptorBuffer.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>

// The capture tests (tests/glutwin/test_capture.cpp) cover the names a new
// file may not take and the failures of a file system; these cover what
// their small images do not reach.
namespace {

class NewFile : public ::testing::Test {
protected:
    e2e::TemporaryDirectory folder{"glutwin-new-file"};
    // Built from folder, so it must stay declared after it. Nothing exists under this name until a
    // test creates it.
    const std::string path = folder.file("image.ppm");
};

TEST_F(NewFile, ContentsManyTimesTheBufferArriveWhole)
{
    // Single characters, three-byte pieces as the TGA writer hands them over,
    // and whole rows, in turn; each run is longer than the buffer's 64 KiB,
    // so that every kind of write meets a full buffer.
    constexpr int rounds = 3;
    constexpr int runLength = 70000;
    std::string expected;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < runLength; ++i) {
            // The period of 251 does not divide 65536, which leaves 25, so a buffer lost or
            // written twice would shift the pattern and show in the comparison. A round adds 70000
            // + 210000 + 70000 = 350000 bytes.
            expected += static_cast<char>(i % 251);
        }
        for (int i = 0; i < runLength; ++i) {
            expected += {static_cast<char>(round), static_cast<char>(i % 253), static_cast<char>(i % 7)};
        }
        expected.append(runLength, static_cast<char>(255 - round));
    }
    const auto writeInTurn = [](std::ostream& file) {
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < runLength; ++i) {
                file.put(static_cast<char>(i % 251));
            }
            for (int i = 0; i < runLength; ++i) {
                const char piece[3] = {static_cast<char>(round), static_cast<char>(i % 253), static_cast<char>(i % 7)};
                // Goes to the stream buffer directly, past the checks std::ostream makes before
                // output. As 65536 is not a multiple of three, a piece can straddle the end of the
                // buffer.
                file.rdbuf()->sputn(piece, sizeof piece);
            }
            const std::string row(runLength, static_cast<char>(255 - round));
            file.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    };
    zyl::NewFileWriter writer(path);
    ASSERT_EQ(writer.create(), 0);
    EXPECT_EQ(writer.write(writeInTurn), 0);
    const std::string written = e2e::readFile(path);
    // EXPECT_TRUE keeps a mismatch from printing both strings, about a megabyte each; the sizes
    // are enough to tell a short file from a changed one.
    EXPECT_TRUE(written == expected) << "the file holds " << written.size() << " of " << expected.size()
                                     << " bytes, or others";
}

TEST_F(NewFile, ContentsThatFailWithoutAFailedWriteGiveENOMEMAndLeaveNoFile)
{
    zyl::NewFileWriter writer(path);
    ASSERT_EQ(writer.create(), 0);
    const int error = writer.write([](std::ostream& file) {
        file << "P5 4 2 255\n";
        // No system call has failed here, so the stream's state is the sole sign of trouble and
        // there is no errno value to pass on.
        file.setstate(std::ios::failbit);
    });
    EXPECT_EQ(error, ENOMEM) << std::strerror(error);
    // The writer is still in scope, so write itself must have removed the file, not the
    // destructor.
    EXPECT_FALSE(e2e::fileExists(path));
}

TEST_F(NewFile, WriteAfterARefusedNameLeavesTheFileThatHasIt)
{
    folder.write("image.ppm", "the user's own bytes");
    zyl::NewFileWriter writer(path);
    EXPECT_EQ(writer.create(), EEXIST);
    EXPECT_EQ(writer.write([](std::ostream& file) { file << "P5 0 0 255\n"; }), EBADF);
    EXPECT_EQ(e2e::readFile(path), "the user's own bytes");
}

TEST_F(NewFile, FileThatIsNeverWrittenIsRemoved)
{
    {
        zyl::NewFileWriter writer(path);
        ASSERT_EQ(writer.create(), 0);
        ASSERT_TRUE(e2e::fileExists(path));
    }
    EXPECT_FALSE(e2e::fileExists(path));

    // As when the redraw between create and write throws.
    try {
        // Declared inside the try block so that unwinding destroys it before the check below looks
        // for the file.
        zyl::NewFileWriter writer(path);
        ASSERT_EQ(writer.create(), 0);
        writer.write([](std::ostream& file) {
            file << "P5 4 2 255\n";
            throw std::runtime_error("no image");
        });
        ADD_FAILURE() << "the exception did not reach the caller";
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(e2e::fileExists(path));
}

// Counted in the child process, which therefore has to print it; the parent's copy stays 0.
int fileSizeSignals = 0;

void countFileSizeSignal(int)
{
    ++fileSizeSignals;
}

struct FileSizeLimitCase : e2e::NamedRow {
    // The program's own disposition of SIGXFSZ.
    void (*disposition)(int);
    int expectedSignals;
};

const FileSizeLimitCase fileSizeLimitCases[] = {
    {"default_action", SIG_DFL, 0},
    {"ignored", SIG_IGN, 0},
    {"own_handler", countFileSizeSignal, 1},
};

class NewFileOverTheLimit : public NewFile, public testing::WithParamInterface<FileSizeLimitCase> {};

// Under the default action SIGXFSZ would end the child at once.
TEST_P(NewFileOverTheLimit, FailsWithEFBIGLeavesNoFileAndKeepsTheProgramsDisposition)
{
    const FileSizeLimitCase& row = GetParam();
    // This style runs the test program again for the child, which builds its own fixture and
    // starts with the count at 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through one line on stderr, which the pattern must match in full. Of the
    // 8192 bytes, 4096 fit under the limit; a write that starts at the limit raises SIGXFSZ and,
    // if the process survives, fails with EFBIG. std::exit does not destroy the local writer, so
    // its destructor has no part in the result.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, row.disposition);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            zyl::NewFileWriter writer(path);
            const int created = writer.create();
            const int error = writer.write([](std::ostream& file) { file << std::string(8192, 'x'); });
            struct sigaction after {};
            sigaction(SIGXFSZ, nullptr, &after);
            std::fprintf(stderr, "created %d, %s, file left %d, disposition kept %d, signals %d\n", created,
                         std::strerror(error), e2e::fileExists(path), after.sa_handler == row.disposition,
                         fileSizeSignals);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^created 0, File too large, file left 0, disposition kept 1, signals " + std::to_string(row.expectedSignals)
            + "\n$");
}

INSTANTIATE_TEST_SUITE_P(Dispositions, NewFileOverTheLimit, testing::ValuesIn(fileSizeLimitCases), e2e::RowName());

TEST(FileDescriptorBuffer, FirstFailedWriteGivesItsReasonAndFailsEveryLaterOne)
{
    // This Linux device opens normally but fails writes with ENOSPC, which gives a full disk
    // without filling one.
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_NE(fd, -1) << std::strerror(errno);
    zyl::FileDescriptorBuffer buffer(fd);
    std::ostream file(&buffer);
    file << "P6 1 1 255\n";
    EXPECT_EQ(buffer.writeError(), 0) << "nothing is written before the buffer is full or flushed";
    file.flush();
    EXPECT_TRUE(file.bad());
    EXPECT_EQ(buffer.writeError(), ENOSPC) << std::strerror(buffer.writeError());

    // Without this the stream would refuse the text before it reached the buffer, and the old bad
    // state alone would satisfy the check below.
    file.clear();
    file << "more";
    file.flush();
    EXPECT_TRUE(file.bad()) << "a write after the failure succeeded";
    close(fd);
}

}
