/*
 * Sorts a program's standard error line by line, so that a test can tell its own message,
 * Inventor's lines and GL error reports apart.
 */
#include "ErrorOutput.h"

#include <cctype>
#include <functional>
#include <sstream>

namespace e2e {

namespace {

std::string linesWhere(const std::string& text, const std::function<bool(const std::string&)>& wanted)
{
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        // Each kept line gets a newline, even a last one that had none, so an empty result means
        // that nothing matched.
        if (wanted(line)) {
            found += line + "\n";
        }
    }
    return found;
}

// The size is compared first, because the unsigned subtraction would wrap for a shorter text.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Accepts "src/Clock.cpp:42 text" but not "src/Clock.cpp:42: text", as a space has to follow the
// digits directly.
bool isGlErrorReport(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    const std::string file = line.substr(0, colon);
    for (unsigned char c : file) {
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '/' && c != '-') {
            return false;
        }
    }
    if (!endsWith(file, ".cpp") && !endsWith(file, ".h")) {
        return false;
    }
    std::size_t end = colon + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
        ++end;
    }
    return end > colon + 1 && end < line.size() && line[end] == ' ';
}

} // namespace

int countLines(const std::string& text, const std::string& line)
{
    std::istringstream lines(text);
    int count = 0;
    for (std::string candidate; std::getline(lines, candidate);) {
        count += candidate == line;
    }
    return count;
}

std::string linesNotFromInventor(const std::string& text, const std::string& ownLine)
{
    return linesWhere(text, [&ownLine](const std::string& line) {
        // Searching backwards from position 0 tests only the start of the line. An empty ownLine
        // excuses nothing more, since blank lines are dropped anyway.
        return !line.empty() && line.rfind("Coin ", 0) != 0 && line[0] != '\t' && line != ownLine;
    });
}

std::string glErrorLines(const std::string& text)
{
    return linesWhere(text, isGlErrorReport);
}

} // namespace e2e
