// What the library does in a process whose Xlib lacks a function it looks
// up: one line that names the function and what goes without it, once, and
// the window works on.

#include "GlutTestLoop.h"
#include "RecordingWindow.h"

#include <glutwin/GlutDescriptorWatch.h>
#include <glutwin/internal/XlibLookUp.h>

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

using glutwin::XlibLookUp;

const char* takenAway = nullptr;

void* allButTheOneTakenAway(const char* name)
{
    return std::strcmp(name, takenAway) == 0 ? nullptr : dlsym(RTLD_DEFAULT, name);
}

void* nothing(const char*)
{
    return nullptr;
}

TEST(XlibLookUp, SaysOnceThatAFunctionIsMissingAndGivesNull)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            XlibLookUp::useFinder(nothing);
            const bool nullBoth = XlibLookUp::find<void()>("XFlush", "nothing is sent") == nullptr
                && XlibLookUp::find<void()>("XFlush", "nothing is sent") == nullptr;
            std::exit(nullBoth ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "^glutwin: this process's Xlib has no XFlush, so nothing is sent\n$");
}

TEST(XlibLookUp, FindsWhatTheProcessHasWithoutAWord)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(XlibLookUp::find<void()>("XFlush", "nothing is sent") != nullptr ? 0 : 3),
                ::testing::ExitedWithCode(0), "^$");
}

struct MissingFunction : e2e::NamedRow {
    const char* function;
    const char* withoutIt;
    // The windows watch a descriptor, which then says it does not.
    bool watchADescriptor;
};

class XlibLookUpMissing : public testing::TestWithParam<MissingFunction> {};

// Two windows, or two watches, so that each looks the functions up: the line
// comes once, and both windows open, draw and close as ever (the last close
// ends with status 1).
TEST_P(XlibLookUpMissing, ALineAndTheWindowsWorkOn)
{
    const MissingFunction& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            takenAway = row.function;
            XlibLookUp::useFinder(allButTheOneTakenAway);
            glutwin_test::initGlutOnce();
            RecordingWindow first;
            const bool firstDrawn = glutwin_test::pumpUntil([&] { return first.count("display") > 0; });
            RecordingWindow second;
            int pipeEnds[2];
            if (row.watchADescriptor
                && (pipe(pipeEnds) != 0 || GlutDescriptorWatch(pipeEnds[0], [] {}).isWatching()
                    || GlutDescriptorWatch(pipeEnds[0], [] {}).isWatching())) {
                std::exit(4);
            }
            if (!firstDrawn || !glutwin_test::pumpUntil([&] { return second.count("display") > 0; })) {
                std::exit(3);
            }
            first.close();
            second.close();
        },
        ::testing::ExitedWithCode(1),
        "^glutwin: this process's Xlib has no " + std::string(row.function) + ", so " + row.withoutIt + "\n$");
}

constexpr const char* unnoticed = "a window that another client destroys is not noticed";

INSTANTIATE_TEST_SUITE_P(Table, XlibLookUpMissing,
                         testing::Values(MissingFunction{{"XESetWireToEvent"}, "XESetWireToEvent", unnoticed, false},
                                         MissingFunction{{"XESetWireToError"}, "XESetWireToError", unnoticed, false},
                                         MissingFunction{{"XInternAtom"}, "XInternAtom", unnoticed, false},
                                         MissingFunction{
                                             {"XPending"}, "XPending", "no file descriptor is watched", true}),
                         e2e::RowName());

}
