// The support library's child processes and temporary folders, with small
// shell commands as the programs.

#include <e2e/Program.h>
#include <e2e/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Starts small commands through e2e::Program and checks what can be seen of them from outside:
// captured streams, exit status or signal, environment and clean-up. This helper hands the script
// to -c, so the program started with its options must be a shell. Constructing a Program starts
// the child; the tests then assert that a wait succeeded before they compare output, so a hanging
// child ends the test instead of giving a misleading comparison. The last test covers temporary
// folders on their own.
e2e::ProgramOptions shell(const std::string& script)
{
    e2e::ProgramOptions options;
    options.arguments = {"-c", script};
    return options;
}

// Well below the 60 seconds that the sleeping children would run, so a wait for one of them cannot
// succeed just because its sleep ran out.
constexpr e2e::Milliseconds exitTimeout(10000);

TEST(SupportProgram, CapturesBothStreamsAndTheExitStatus)
{
    e2e::Program program("/bin/sh", shell("echo one; echo two; echo oops >&2; exit 3"));
    ASSERT_TRUE(program.waitForExit(exitTimeout));
    EXPECT_TRUE(program.exited());
    EXPECT_FALSE(program.signaled());
    EXPECT_EQ(program.exitStatus(), 3);
    EXPECT_EQ(program.describeEnd(), "exit status 3");
    EXPECT_EQ(program.standardOutput(), "one\ntwo\n");
    // The newline that ends the last line does not add an empty third entry.
    EXPECT_EQ(program.outputLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(program.standardError(), "oops\n");
}

TEST(SupportProgram, RunsInItsFolderWithTheGivenEnvironmentAndDisplay)
{
    e2e::TemporaryDirectory folder;
    // The dollar signs reach the child unexpanded, so the values printed are those of its own
    // environment.
    e2e::ProgramOptions options = shell("pwd; echo \"$GREETING\"; echo \"$DISPLAY\"");
    options.workingDirectory = folder.path();
    options.environment["GREETING"] = "hello there";
    options.display = ":97";
    e2e::Program program("sh", options);
    ASSERT_TRUE(program.waitForExit(exitTimeout));
    // The temporary folder's path may lead through a symbolic link, while pwd can print the
    // resolved path.
    const std::string canonical = std::filesystem::canonical(folder.path()).string();
    EXPECT_EQ(program.standardOutput(), canonical + "\nhello there\n:97\n");
}

TEST(SupportProgram, UnsetVariablesAreNotInheritedAtAll)
{
    setenv("GLUTWIN_UNSET_PROBE", "inherited", 1);
    // Without a colon, the - form substitutes only for a variable that does not exist; one that
    // was merely emptied would print a blank line and fail the test.
    e2e::ProgramOptions options = shell("echo \"${GLUTWIN_UNSET_PROBE-unset}\"");
    options.unsetEnvironment = {"GLUTWIN_UNSET_PROBE"};
    e2e::Program program("sh", options);
    ASSERT_TRUE(program.waitForExit(exitTimeout));
    unsetenv("GLUTWIN_UNSET_PROBE");
    EXPECT_EQ(program.standardOutput(), "unset\n");
}

TEST(SupportProgram, StandardOutputCanBeADeviceOrClosed)
{
    // Writes to /dev/full fail as on a full disk, so echo returns an error and the part after ||
    // reports its status on standard error.
    e2e::ProgramOptions full = shell("echo lost || echo \"status $?\" >&2");
    full.standardOutputDevice = "/dev/full";
    e2e::Program toFull("/bin/sh", full);
    ASSERT_TRUE(toFull.waitForExit(exitTimeout));
    EXPECT_EQ(toFull.standardOutput(), "");
    // Searched for rather than compared whole, because the shell may add its own message about the
    // failed write.
    EXPECT_NE(toFull.standardError().find("status 1"), std::string::npos) << toFull.standardError();

    // A descriptor that is open is a number that /proc/self/fd lists.
    e2e::ProgramOptions closed = shell("test -e /proc/self/fd/1 && echo open >&2 || echo closed >&2");
    closed.standardOutputClosed = true;
    e2e::Program withoutOutput("/bin/sh", closed);
    ASSERT_TRUE(withoutOutput.waitForExit(exitTimeout));
    EXPECT_EQ(withoutOutput.standardError(), "closed\n");
}

TEST(SupportProgram, OutputIsReadableWhileItRuns)
{
    // With exec, sleep takes over the shell's process, so the signal below hits sleep itself and
    // no grandchild is left running.
    e2e::Program program("/bin/sh", shell("echo ready; exec sleep 60"));
    ASSERT_TRUE(program.waitForOutput("ready\n", exitTimeout)) << program.standardOutput();
    EXPECT_TRUE(program.isRunning());
    program.sendSignal(SIGKILL);
    ASSERT_TRUE(program.waitForExit(exitTimeout));
    EXPECT_TRUE(program.signaled());
    EXPECT_EQ(program.termSignal(), SIGKILL);
}

TEST(SupportProgram, DestructorStopsAndReapsARunningProgram)
{
    // Declared outside the block, because the number is needed after the Program has been
    // destroyed.
    pid_t pid = -1;
    {
        e2e::ProgramOptions options;
        options.arguments = {"60"};
        e2e::Program program("/bin/sleep", options);
        pid = program.pid();
        ASSERT_TRUE(program.isRunning());
    }
    // Reaped, so the pid names no process (not even a zombie) of ours.
    EXPECT_NE(kill(pid, 0), 0);
}

TEST(SupportProgram, ThrowsWhenTheProgramCannotBeStarted)
{
    EXPECT_THROW(e2e::Program("/nonexistent/program", {}), std::runtime_error);
    e2e::ProgramOptions options;
    // The program itself, /bin/true, is an ordinary one, so the missing folder is what must make
    // the constructor throw.
    options.workingDirectory = "/nonexistent/folder";
    EXPECT_THROW(e2e::Program("/bin/true", options), std::runtime_error);
}

TEST(SupportTemporaryDirectory, HoldsFilesAndIsRemovedWhenThePassingTestEnds)
{
    std::string path;
    {
        e2e::TemporaryDirectory folder;
        path = folder.path();
        const std::string file = folder.write("note.txt", "some\ntext");
        EXPECT_EQ(file, path + "/note.txt");
        // Both write and copy return the full path of the file they made, so each result can be
        // passed straight on.
        EXPECT_EQ(e2e::readFile(folder.copy(file, "copy.txt")), "some\ntext");
        EXPECT_TRUE(e2e::fileExists(folder.file("copy.txt")));
    }
    // The path was copied out beforehand, as the folder object is gone by now.
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
