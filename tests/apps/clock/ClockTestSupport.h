#ifndef TESTS_APPS_CLOCK_CLOCKTESTSUPPORT_H
#define TESTS_APPS_CLOCK_CLOCKTESTSUPPORT_H

#include <e2e/Image.h>
#include <e2e/Program.h>
#include <e2e/TemporaryDirectory.h>
#include <e2e/VirtualDisplay.h>
#include <e2e/Window.h>

#include <string>
#include <utility>
#include <vector>

// What the clock's tests share: how to start the clock and what to look for
// in its picture and on its standard error.

inline const std::string clockTitle = "Quorvel";

// A scene file of this folder.
std::string testScene(const std::string& name);

// The clock on `display`, in `directory`, with `arguments` after its name
// and the time zone fixed to UTC, so that the local time is the faked time.
// `faketime` (libfaketime's FAKETIME, e.g. "@2026-12-22 13:05:30") is left
// out when empty.
e2e::ProgramOptions clockOptions(const e2e::VirtualDisplay& display, const e2e::TemporaryDirectory& directory,
                                 const std::vector<std::string>& arguments, const std::string& faketime = "");

// The clock's window, once it is visible; when it does not appear, throws
// std::runtime_error that says how the clock ended and what it wrote.
e2e::Window findClockWindow(const e2e::VirtualDisplay& display, e2e::Program& clock);

// The three lines that the clock writes when it falls back to its default
// scene, for a program started as `programName`.
std::string defaultSceneNote(const std::string& programName);

// How often `line` (without its end of line) is a whole line of `text`.
int countLines(const std::string& text, const std::string& line);

// The lines of `text` that look like the GL error report, "viewport.cpp:42
// invalid value": a source file name, a colon, a line number and a space.
std::vector<std::string> glErrorLines(const std::string& text);

// Pictures that a test took, saved for a person to look at (see
// e2e::saveArtifact) when the test has failed by the time this goes out of
// scope. Owned by the test; one thread.
class PicturesOnFailure {
public:
    PicturesOnFailure() = default;
    PicturesOnFailure(const PicturesOnFailure&) = delete;
    PicturesOnFailure& operator=(const PicturesOnFailure&) = delete;
    ~PicturesOnFailure();

    void keep(const std::string& name, const e2e::Image& picture);

private:
    std::vector<std::pair<std::string, e2e::Image>> pictures_;
};

// True when all three hands of a colour test clock are in the picture.
bool showsAllHands(const e2e::Image& picture);

#endif
