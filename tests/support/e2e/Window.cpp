/*
 * Finds X windows and reads their position and picture by running command-line tools, keeping only
 * a display name and a window id between calls. Both find() overloads and exists() end in
 * searchVisible(), which turns the title into an anchored pattern and the tool's output into an
 * id. Zero means no window.
 */
#include "Window.h"

#include "Command.h"
#include "Image.h"
#include "VirtualDisplay.h"

#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// xdotool matches --name as an extended regular expression.
std::string exactTitlePattern(const std::string& title)
{
    // The anchors keep longer titles from matching and the backslashes make special characters
    // literal: "a.b" becomes "^a\.b$", which does not match "axb".
    std::string pattern = "^";
    for (char c : title) {
        if (std::strchr(".^$*+?()[]{}|\\", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// The first window id that xdotool finds, or 0.
unsigned long searchVisible(const std::string& display, const std::string& title)
{
    const CommandResult result = runCommand({"xdotool", "search", "--onlyvisible", "--name", exactTitlePattern(title)},
                                            display);
    // A non-zero exit counts as no window, so find() goes on polling.
    if (result.exitStatus != 0)
        return 0;
    std::istringstream ids(result.standardOutput);
    unsigned long id = 0;
    ids >> id;
    return id;
}

} // namespace

Window Window::find(const VirtualDisplay& display, const std::string& title, Milliseconds timeout)
{
    return find(display.name(), title, timeout);
}

Window Window::find(const std::string& display, const std::string& title, Milliseconds timeout)
{
    unsigned long id = 0;
    // The lambda stores the id while testing it, so the window seen by the last poll is the one
    // returned, without another search.
    waitUntil([&] { return (id = searchVisible(display, title)) != 0; }, timeout, Milliseconds(50));
    if (id == 0)
        throw std::runtime_error("no visible window titled \"" + title + "\" on display " + display + " within "
                                 + std::to_string(timeout.count()) + " ms");
    return Window(display, id);
}

bool Window::exists(const std::string& display, const std::string& title)
{
    return searchVisible(display, title) != 0;
}

Rect Window::geometry() const
{
    const std::string text = runChecked({"xdotool", "getwindowgeometry", "--shell", std::to_string(id_)}, display_);
    std::map<std::string, int> values;
    std::istringstream lines(text);
    // A line such as WIDTH=240 becomes one entry; lines without an equals sign are skipped.
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
    }
    // Checked first because operator[] would quietly insert 0 for a missing key.
    for (const char* key : {"X", "Y", "WIDTH", "HEIGHT"}) {
        if (!values.count(key))
            throw std::runtime_error("xdotool getwindowgeometry gave no " + std::string(key) + ": " + text);
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

Image Window::screenshot() const
{
    return Image::fromPpm(runChecked({"import", "-window", std::to_string(id_), "-depth", "8", "ppm:-"}, display_));
}

} // namespace e2e
