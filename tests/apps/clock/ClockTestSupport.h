#ifndef TESTS_APPS_CLOCK_CLOCKTESTSUPPORT_H
#define TESTS_APPS_CLOCK_CLOCKTESTSUPPORT_H

#include <e2e/Image.h>
#include <e2e/Program.h>
#include <e2e/TemporaryDirectory.h>

#include <string>
#include <vector>

// What the clock's tests share: how to start the clock and what to look for
// in its picture and on its standard error.

inline const std::string clockTitle = "Quorvel";

// A scene file of this folder.
std::string testScene(const std::string& name);

// The clock's options for e2e::StartedProgram: in `directory`, with
// `arguments` after its name and the time zone fixed to UTC, so that the
// local time is the faked time. `faketime` (libfaketime's FAKETIME, e.g.
// "@2026-12-22 13:05:30") is left out when empty.
e2e::ProgramOptions clockOptions(const e2e::TemporaryDirectory& directory, const std::vector<std::string>& arguments,
                                 const std::string& faketime = "");

// The three lines that the clock writes when it falls back to its default
// scene, for a program started as `programName`.
std::string defaultSceneNote(const std::string& programName);

// True when all three hands of a colour test clock are in the picture.
bool showsAllHands(const e2e::Image& picture);

#endif
