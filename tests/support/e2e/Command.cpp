/*
 * Runs a command-line tool to its end and collects its status and output; the checked variant
 * builds on the plain one and turns a nonzero status into an exception.
 */
#include "Command.h"

#include "Program.h"

#include <stdexcept>

namespace e2e {

CommandResult runCommand(const std::vector<std::string>& argv, const std::string& display, Milliseconds timeout)
{
    if (argv.empty())
        throw std::runtime_error("runCommand: no command");
    ProgramOptions options;
    // The first word is the program itself and is passed separately.
    options.arguments.assign(argv.begin() + 1, argv.end());
    options.display = display;
    Program tool(argv.front(), options);
    const bool ended = tool.waitForExit(timeout);
    // A tool that overran is stopped before its results are read; what it had written by then is
    // kept behind the "timed out: " prefix.
    if (!ended)
        tool.stop();
    CommandResult result;
    result.exitStatus = tool.exitStatus();
    result.standardOutput = tool.standardOutput();
    result.standardError = ended ? tool.standardError() : "timed out: " + tool.standardError();
    return result;
}

std::string runChecked(const std::vector<std::string>& argv, const std::string& display, Milliseconds timeout)
{
    CommandResult result = runCommand(argv, display, timeout);
    if (result.exitStatus != 0) {
        std::string line;
        for (const auto& word : argv)
            line += (line.empty() ? "" : " ") + word;
        throw std::runtime_error("`" + line + "` on display " + display + " failed (status "
                                 + std::to_string(result.exitStatus) + "): " + result.standardError);
    }
    return result.standardOutput;
}

} // namespace e2e
