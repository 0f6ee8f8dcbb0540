/*
 * Filters captured error output line by line: linesWhere keeps the lines that a predicate accepts,
 * and each public function supplies its own predicate.
 */
#include "ErrorOutput.h"

#include <functional>
#include <sstream>

namespace {

std::string linesWhere(const std::string& text, const std::function<bool(const std::string&)>& wanted)
{
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        if (wanted(line)) {
            // getline strips the line end, so one is put back, even after an unterminated last
            // line. countLines depends on this when it counts newlines as matches.
            found += line + "\n";
        }
    }
    return found;
}

} // namespace

int countLines(const std::string& text, const std::string& line)
{
    const std::string found = linesWhere(text, [&line](const std::string& candidate) { return candidate == line; });
    int count = 0;
    for (char c : found) {
        count += c == '\n';
    }
    return count;
}

std::string linesNotFromInventor(const std::string& text, const std::string& ownLine)
{
    return linesWhere(text, [&ownLine](const std::string& line) {
        // The empty test comes first so that line[0] is a real character; rfind from position 0
        // matches only at the start.
        return !line.empty() && line.rfind("Coin ", 0) != 0 && line[0] != '\t' && line != ownLine;
    });
}

std::string glErrorLines(const std::string& text)
{
    // The report names the viewport's source file as the build records it.
    return linesWhere(text, [](const std::string& line) { return line.find("src/zyl/viewport.cpp:") != std::string::npos; });
}
