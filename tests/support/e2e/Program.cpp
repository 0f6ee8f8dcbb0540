/*
 * Starts a child process with posix_spawn, follows it until it ends and gives access to what it
 * wrote. The constructor prepares arguments, environment, stream redirections and limits, then
 * spawns. From then on isRunning() is the non-blocking check that notices the end, and waiting,
 * signalling and stopping build on it; the end is recorded once through reap(). The queries about
 * the end read only that record, so one of those calls has to come first. Captured output is read
 * from files afresh on each request.
 */
#include "Program.h"

#include "TemporaryDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// The inherited environment without the names to unset, with `overrides` put
// in place, and DISPLAY when given.
std::vector<std::string> childEnvironment(const ProgramOptions& options)
{
    // The order of the steps decides conflicts: a name both unset and given in `environment` ends
    // up set, and a non-empty `display` wins over a DISPLAY from either source.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string text(*entry);
        // Only the first '=' splits, so "A=b=c" becomes A with the value "b=c".
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const std::string& name : options.unsetEnvironment)
        variables.erase(name);
    for (const auto& [name, value] : options.environment)
        variables[name] = value;
    if (!options.display.empty())
        variables["DISPLAY"] = options.display;
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

// Builds the null-terminated array that exec-style calls expect. The pointers lead into `strings`,
// which must stay alive and unchanged while they are in use.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::string makeOutputDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "glutwin-e2e-output-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a folder for a program's output: " + std::string(std::strerror(errno)));
    return pattern;
}

} // namespace

Program::Program(const std::string& executable, const ProgramOptions& options)
    : outputDirectory_(makeOutputDirectory())
    , stdoutPath_(outputDirectory_ + "/stdout")
    , stderrPath_(outputDirectory_ + "/stderr")
    , capturesStandardOutput_(options.standardOutputDevice.empty() && !options.standardOutputClosed)
    , capturesStandardError_(options.standardErrorDevice.empty())
{
    std::vector<std::string> argv{executable};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> envp = childEnvironment(options);
    auto argvPointers = pointers(argv);
    auto envpPointers = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Closing takes precedence over a device when both options are set.
    if (options.standardOutputClosed) {
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    } else if (capturesStandardOutput_) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.standardOutputDevice.c_str(),
                                         O_WRONLY | O_NOCTTY, 0);
    }
    if (capturesStandardError_) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    } else {
        // Not the program's controlling terminal: it has a process group of
        // its own, and no terminal's signals are meant for it.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.standardErrorDevice.c_str(),
                                         O_WRONLY | O_NOCTTY, 0);
    }
    // File actions run in the order they were added, so relative device paths above are still
    // resolved from the test's own folder.
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    // A program of its own process group, so that stop() reaches whatever it starts.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETPGROUP;
    // Group 0 gives the child a group whose number is its own pid, which is why stop() can address
    // it as -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    // posix_spawn sets no limits: the child takes the test's own as it
    // starts, so the test holds the lowered one just while it spawns.
    rlimit testFileSizeLimit{};
    const bool limitsFileSize = options.fileSizeLimit.has_value() && getrlimit(RLIMIT_FSIZE, &testFileSizeLimit) == 0;
    if (limitsFileSize) {
        rlimit lowered = testFileSizeLimit;
        // Only the soft limit is lowered. The hard limit stays, so the test may raise its own soft
        // limit again after the spawn.
        lowered.rlim_cur = *options.fileSizeLimit;
        setrlimit(RLIMIT_FSIZE, &lowered);
        // An ignored signal would stay ignored in the child.
        sigset_t fileSizeSignal;
        sigemptyset(&fileSizeSignal);
        sigaddset(&fileSizeSignal, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes, &fileSizeSignal);
        flags |= POSIX_SPAWN_SETSIGDEF;
    }
    // Set last, once `flags` is complete: the process group and signal defaults above take effect
    // only when their flag is present.
    posix_spawnattr_setflags(&attributes, flags);

    const int error = posix_spawnp(&pid_, executable.c_str(), &actions, &attributes, argvPointers.data(),
                                   envpPointers.data());
    // Restored before the error is examined, so the test gets its limit back when the spawn fails
    // too.
    if (limitsFileSize) {
        setrlimit(RLIMIT_FSIZE, &testFileSizeLimit);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        // A constructor that throws gets no destructor call, so the output folder has to be
        // removed here.
        std::filesystem::remove_all(outputDirectory_);
        pid_ = -1;
        throw std::runtime_error("cannot start " + executable + ": " + std::strerror(error));
    }
}

Program::~Program()
{
    // The child is ended before its output folder is deleted. Errors of the deletion are ignored
    // because a destructor must not throw.
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(outputDirectory_, ignored);
}

void Program::reap(int status)
{
    ended_ = true;
    status_ = status;
}

bool Program::isRunning()
{
    // After the child has been reaped its pid may be given to another process, so it is not waited
    // for again.
    if (ended_ || pid_ < 0)
        return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, and its pid once it has ended.
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        reap(status);
    return !ended_;
}

bool Program::waitForExit(Milliseconds timeout)
{
    return waitUntil([this] { return !isRunning(); }, timeout, Milliseconds(10));
}

void Program::sendSignal(int signal)
{
    // isRunning() reaps a child that has already ended, which keeps the signal from going to a
    // reused pid. Unlike stop(), this signals the program alone and not its group.
    if (isRunning())
        kill(pid_, signal);
}

void Program::stop()
{
    if (!isRunning())
        return;
    // The negative pid addresses the process group. SIGTERM comes first so that the program can
    // clean up; it has two seconds for that.
    kill(-pid_, SIGTERM);
    if (waitForExit(Milliseconds(2000)))
        return;
    kill(-pid_, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught or ignored, so a blocking wait is acceptable here. It is repeated
    // when a signal handler of the test interrupts it.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reap(status);
}

bool Program::exited() const
{
    // The check of ended_ is essential: status_ starts at 0, which WIFEXITED would read as a
    // normal exit with status 0.
    return ended_ && WIFEXITED(status_);
}

int Program::exitStatus() const
{
    return exited() ? WEXITSTATUS(status_) : -1;
}

bool Program::signaled() const
{
    return ended_ && WIFSIGNALED(status_);
}

int Program::termSignal() const
{
    return signaled() ? WTERMSIG(status_) : 0;
}

std::string Program::describeEnd() const
{
    if (exited())
        return "exit status " + std::to_string(exitStatus());
    if (signaled())
        return "signal " + std::to_string(termSignal()) + " (" + strsignal(termSignal()) + ")";
    // Means that no end has been recorded yet; this method does not poll for one itself.
    return "running";
}

std::string Program::standardOutput() const
{
    return capturesStandardOutput_ ? readFile(stdoutPath_) : "";
}

std::string Program::standardError() const
{
    return capturesStandardError_ ? readFile(stderrPath_) : "";
}

std::vector<std::string> Program::outputLines() const
{
    const std::string text = standardOutput();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last newline is left out, since the program may still be writing that line:
    // "a\nb" gives only "a".
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

bool Program::waitForOutput(const std::string& text, Milliseconds timeout)
{
    return waitForOutput([&text](const std::string& output) { return output.find(text) != std::string::npos; },
                         timeout);
}

bool Program::waitForOutput(const std::function<bool(const std::string&)>& predicate, Milliseconds timeout)
{
    // Each poll reads the whole output again, so text that arrives in pieces is found once it is
    // complete. The program's end is not part of the condition.
    return waitUntil([&] { return predicate(standardOutput()); }, timeout);
}

std::map<std::string, std::string> fakeTimeEnvironment(const std::string& faketime)
{
    // Debian puts it in the multiarch folder: /usr/lib/<triplet>/faketime/.
    std::error_code error;
    // If /usr/lib cannot be listed, the loop has no rounds and the exception below reports the
    // library as missing.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", error)) {
        const auto library = entry.path() / "faketime" / "libfaketime.so.1";
        if (fileExists(library.string()))
            return {{"LD_PRELOAD", library.string()}, {"FAKETIME", faketime}};
    }
    throw std::runtime_error("libfaketime.so.1 not found: install the Debian package faketime");
}

} // namespace e2e
