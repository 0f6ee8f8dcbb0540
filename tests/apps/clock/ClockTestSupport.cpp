#include "ClockTestSupport.h"

#include "ClockPicture.h"

#include <e2e/Screenshot.h>
#include <e2e/Wait.h>
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <sstream>
#include <stdexcept>

std::string testScene(const std::string& name)
{
    return std::string(CLOCK_TEST_DATA_DIR) + "/" + name;
}

e2e::ProgramOptions clockOptions(const e2e::VirtualDisplay& display, const e2e::TemporaryDirectory& directory,
                                 const std::vector<std::string>& arguments, const std::string& faketime)
{
    e2e::ProgramOptions options;
    options.arguments = arguments;
    options.display = display.name();
    options.workingDirectory = directory.path();
    if (!faketime.empty()) {
        options.environment = e2e::fakeTimeEnvironment(faketime);
    }
    options.environment["TZ"] = "UTC";
    return options;
}

e2e::Window findClockWindow(const e2e::VirtualDisplay& display, e2e::Program& clock)
{
    // A clock that has ended will not show its window: stop waiting then.
    e2e::waitUntil([&] { return e2e::Window::exists(display.name(), clockTitle) || !clock.isRunning(); },
                   e2e::Milliseconds(15000), e2e::Milliseconds(50));
    try {
        return e2e::Window::find(display, clockTitle, e2e::Milliseconds(500));
    } catch (const std::runtime_error& error) {
        const std::string state = clock.isRunning() ? "still running" : clock.describeEnd();
        throw std::runtime_error(std::string(error.what()) + "; the clock: " + state + ", standard error:\n" +
                                 clock.standardError());
    }
}

std::string defaultSceneNote(const std::string& programName)
{
    return "NOTE: You can specify your own geometry file.\n"
           "Run: " + programName + " inputFile\n"
           "Running with the default geometry, zantic.iv\n";
}

int countLines(const std::string& text, const std::string& line)
{
    std::istringstream lines(text);
    int count = 0;
    for (std::string candidate; std::getline(lines, candidate);) {
        if (candidate == line) {
            ++count;
        }
    }
    return count;
}

namespace {

// Whether a line starts as a GL error report does: a source file name of
// letters, digits, '_', '.' and '-' ending in ".cpp" or ".h", a colon, a line
// number and a space. (Written out rather than as a std::regex, whose
// std::function members GCC 12 wrongly reports as maybe uninitialised in the
// sanitizer build.)
bool startsWithSourceLine(const std::string& line)
{
    const auto isNameCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '-'; };
    std::size_t colon = 0;
    while (colon < line.size() && isNameCharacter(static_cast<unsigned char>(line[colon]))) {
        ++colon;
    }
    const std::string name = line.substr(0, colon);
    const auto endsWith = [&name](const std::string& suffix) {
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (colon == line.size() || line[colon] != ':' || !(endsWith(".cpp") || endsWith(".h"))) {
        return false;
    }
    std::size_t end = colon + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
        ++end;
    }
    return end > colon + 1 && end < line.size() && line[end] == ' ';
}

} // namespace

std::vector<std::string> glErrorLines(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (startsWithSourceLine(line)) {
            found.push_back(line);
        }
    }
    return found;
}

bool showsAllHands(const e2e::Image& picture)
{
    const HandAngles hands = readHands(picture);
    return hands.hour && hands.minute && hands.second;
}

PicturesOnFailure::~PicturesOnFailure()
{
    if (!testing::Test::HasFailure()) {
        return;
    }
    for (const auto& [name, picture] : pictures_) {
        std::cerr << e2e::saveArtifact(picture, name) << "\n";
    }
}

void PicturesOnFailure::keep(const std::string& name, const e2e::Image& picture)
{
    pictures_.emplace_back(name, picture);
}
