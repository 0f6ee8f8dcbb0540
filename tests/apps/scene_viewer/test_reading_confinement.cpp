// confineToReading, applied in a child process of its own (a death test,
// forked: no process can take the filter off again): what reading a scene
// file needs still works, and what it never needs fails.

#include "CoinLibraries.h"
#include "ReadingConfinement.h"
#include "SceneFile.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <glutwin/GlutMaster.h>

#include <Inventor/nodes/SoSeparator.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Each call gives the errno it failed with, or 0 when it worked.
int failure(long result)
{
    // Reads errno straight after the call, before anything else can change it. The parameter is a
    // long so that it takes the result of syscall() as well as the int of the other calls.
    return result < 0 ? errno : 0;
}

struct ConfinedCallCase : e2e::NamedRow {
    // Runs in the confined child, with the folder that the parent has filled. What it returns
    // becomes the exit status of the child.
    std::function<int(const e2e::TemporaryDirectory&)> call;
    // 0: it must work.
    int expectedErrno;
};

// The argument list ends with a null pointer, as exec requires. Were the call let through, the
// child would become this program and end with 0 instead of EPERM, which fails the row.
const char* const noArguments[] = {"true", nullptr};

const ConfinedCallCase confinedCallCases[] = {
    {{"exec"},
     [](const e2e::TemporaryDirectory&) { return failure(execv("/bin/true", const_cast<char**>(noArguments))); },
     EPERM},
    {{"exec_at"},
     [](const e2e::TemporaryDirectory&) {
         // Made by its number, as a second way to start a program beside execv.
         return failure(syscall(SYS_execveat, AT_FDCWD, "/bin/true", noArguments, nullptr, 0));
     },
     EPERM},
    {{"internet_socket"},
     [](const e2e::TemporaryDirectory&) { return failure(socket(AF_INET, SOCK_STREAM, 0)); },
     EPERM},
    {{"internet6_socket"},
     [](const e2e::TemporaryDirectory&) { return failure(socket(AF_INET6, SOCK_DGRAM, 0)); },
     EPERM},
    {{"netlink_socket"},
     [](const e2e::TemporaryDirectory&) { return failure(socket(AF_NETLINK, SOCK_RAW, 0)); },
     EPERM},
    {{"local_socket"}, [](const e2e::TemporaryDirectory&) { return failure(socket(AF_UNIX, SOCK_STREAM, 0)); }, 0},
    {{"open_for_writing"},
     [](const e2e::TemporaryDirectory& folder) { return failure(open(folder.file("scene.iv").c_str(), O_WRONLY)); },
     EPERM},
    {{"open_for_reading_and_writing"},
     [](const e2e::TemporaryDirectory& folder) {
         return failure(openat(AT_FDCWD, folder.file("scene.iv").c_str(), O_RDWR));
     },
     EPERM},
    {{"open_to_make"},
     [](const e2e::TemporaryDirectory& folder) {
         // The access mode is read-only here, so a rule that looked at the mode alone would let
         // the file be made; O_CREAT has to be refused for itself.
         return failure(open(folder.file("new.iv").c_str(), O_RDONLY | O_CREAT, 0644));
     },
     EPERM},
    {{"open_to_empty"},
     [](const e2e::TemporaryDirectory& folder) {
         // Read-only again, yet O_TRUNC would empty the scene file.
         return failure(open(folder.file("scene.iv").c_str(), O_RDONLY | O_TRUNC));
     },
     EPERM},
    {{"creat"},
     [](const e2e::TemporaryDirectory& folder) { return failure(creat(folder.file("new.iv").c_str(), 0644)); },
     EPERM},
    {{"fopen_for_writing"},
     [](const e2e::TemporaryDirectory& folder) {
         // Gives a pointer and not a number, so failure() cannot be used on it.
         return std::fopen(folder.file("new.iv").c_str(), "w") == nullptr ? errno : 0;
     },
     EPERM},
    {{"open_for_reading"},
     [](const e2e::TemporaryDirectory& folder) { return failure(open(folder.file("scene.iv").c_str(), O_RDONLY)); },
     0},
    {{"read_the_scene"},
     [](const e2e::TemporaryDirectory& folder) {
         // The libraries are named and Inventor is started after the filter is in force, so this
         // row covers what they do at their start as well as the read.
         nameCoinsRuntimeLibraries();
         GlutMaster::initInventor();
         const SceneFileRead scene = readSceneFile(folder.file("scene.iv"));
         // EIO stands for any failure of the read; it only has to differ from the 0 expected.
         return scene.root != nullptr && scene.problem.empty() ? 0 : EIO;
     },
     0},
};

class ReadingConfinement : public testing::TestWithParam<ConfinedCallCase> {};

TEST_P(ReadingConfinement, RefusesWhatReadingNeverNeedsAndLeavesTheRest)
{
    const ConfinedCallCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    // Written by the parent, which is not confined; the child could not make this file any more.
    folder.write("scene.iv", "#Inventor V2.1 ascii\n\nSeparator { Cube { } }\n");
    // The status is the errno seen: 0 when the call worked.
    EXPECT_EXIT(
        {
            if (!confineToReading().empty()) {
                // A status of its own for a filter that could not be applied, so that it is not
                // taken for EPERM or for success.
                std::_Exit(100);
            }
            std::_Exit(row.call(folder));
        },
        testing::ExitedWithCode(row.expectedErrno), "");
    // Looked for from the parent, whatever the child reported: no row may leave a new file, not
    // even one whose call returned an error.
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.iv")));
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingConfinement, testing::ValuesIn(confinedCallCases), e2e::RowName());

// Mesa starts its threads as a picture's context is made, before the
// filter: they share the memory a hijacked reader could write, so they are
// refused the same.
TEST(ReadingConfinement, ReachesTheThreadsStartedBefore)
{
    e2e::TemporaryDirectory folder;
    const std::string made = folder.file("new.iv");
    EXPECT_EXIT(
        {
            std::promise<void> confined;
            std::future<void> whenConfined = confined.get_future();
            std::thread earlier([&whenConfined, &made] {
                // Holds the thread until the filter is in force. Without the wait it could open
                // the file first, and the test would say nothing about threads that are already
                // running.
                whenConfined.wait();
                // Ends the whole child from this thread, so the errno seen here is the exit status
                // and the join below does not return.
                std::_Exit(failure(open(made.c_str(), O_WRONLY | O_CREAT, 0600)));
            });
            if (!confineToReading().empty()) {
                // Leaves without joining: the thread still waits for a promise that will not be
                // kept, and destroying a joinable std::thread would terminate the process with
                // another status.
                std::_Exit(100);
            }
            confined.set_value();
            earlier.join();
        },
        testing::ExitedWithCode(EPERM), "");
    EXPECT_FALSE(std::filesystem::exists(made));
}

} // namespace
