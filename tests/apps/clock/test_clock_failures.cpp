#include "ClockTestSupport.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string header = "#Inventor V2.1 ascii\n\n";
const std::string hourHand = "DEF HourHand Separator { Cube { } }\n";
const std::string minuteHand = "DEF MinuteHand Separator { Cube { } }\n";
const std::string secondHand = "DEF SecondHand Separator { Cube { } }\n";

std::string scene(const std::string& children)
{
    return header + "Separator {\n" + children + "}\n";
}

// Bytes that are no Inventor file, fixed so that every run reads the same:
// they start with a zero byte and hold every byte value.
std::string binaryGarbage()
{
    std::string bytes;
    for (int i = 0; i < 512; ++i) {
        bytes += static_cast<char>((i * 151) & 0xFF);
    }
    return bytes;
}

enum class Entry { missing, directory, file };

struct SceneFileCase : e2e::NamedRow {
    Entry entry;
    std::string contents;
    // The clock's line with "scene.iv" for %s; empty: the clock runs.
    std::string expectedLine;
};

const std::string notOpened = "Error - could not open scene.iv.";
const std::string notRead = "Error - could not read scene.iv.";
const std::string notUsable = "Error - cannot use scene.iv for the clock.";

// What Coin's reader makes of each file decides between "could not read" and
// "cannot use": a header with nothing after it reads as an empty separator,
// while an empty file, a file without the header line and a truncated node
// give no root at all. SoInput::openFile does not open a directory.
const SceneFileCase sceneFileCases[] = {
    {"missing", Entry::missing, "", notOpened},
    {"directory", Entry::directory, "", notOpened},
    {"empty", Entry::file, "", notRead},
    {"header_only", Entry::file, header, notUsable},
    {"no_header_line", Entry::file, "Separator {\n" + hourHand + minuteHand + "}\n", notRead},
    {"truncated_mid_node", Entry::file, header + "Separator {\n  DEF HourHand Separator {\n    Cube { width 0.",
     notRead},
    {"binary_garbage", Entry::file, binaryGarbage(), notRead},
    {"no_hour_hand", Entry::file, scene(minuteHand + secondHand), notUsable},
    {"no_minute_hand", Entry::file, scene(hourHand + secondHand), notUsable},
    {"hour_hand_a_transform", Entry::file, scene("DEF HourHand Transform { }\n" + minuteHand + secondHand), notUsable},
    {"minute_hand_a_transform", Entry::file, scene(hourHand + "DEF MinuteHand Transform { }\n" + secondHand),
     notUsable},
    {"hour_hand_an_annotation", Entry::file, scene("DEF HourHand Annotation { Cube { } }\n" + minuteHand + secondHand),
     ""},
};

class ClockSceneFile : public testing::TestWithParam<SceneFileCase> {};

TEST_P(ClockSceneFile, EndsBeforeAnyWindowOrRuns)
{
    const SceneFileCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory;
    if (row.entry == Entry::directory) {
        std::filesystem::create_directory(directory.file("scene.iv"));
    } else if (row.entry == Entry::file) {
        directory.write("scene.iv", row.contents);
    }
    e2e::WindowCreationWatch windows(display.name());
    e2e::StartedProgram started(display, CLOCK_PROGRAM, clockTitle, clockOptions(directory, {"scene.iv"}));
    e2e::Program& clock = started.program();

    if (row.expectedLine.empty()) {
        started.window();
        EXPECT_GT(windows.createdWindows(), 0) << row.name;
        EXPECT_TRUE(clock.isRunning()) << row.name << ": " << clock.describeEnd();
        EXPECT_EQ(clock.standardError(), "") << row.name;
        return;
    }
    ASSERT_TRUE(clock.waitForExit(e2e::Milliseconds(15000))) << row.name << ": still running";
    EXPECT_TRUE(clock.exited()) << row.name << ": " << clock.describeEnd();
    EXPECT_EQ(clock.exitStatus(), 1) << row.name;
    const std::string errors = clock.standardError();
    // Coin's reader adds reports of its own; the clock's line is there once.
    EXPECT_EQ(e2e::countLines(errors, row.expectedLine), 1) << row.name << ", standard error:\n" << errors;
    EXPECT_EQ(e2e::glErrorLines(errors), "") << row.name << ", standard error:\n" << errors;
    // Setting up a window's GL context waits for the server's replies, so any
    // window of the program's was made before the program could exit.
    EXPECT_EQ(windows.createdWindows(), 0) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ClockSceneFile, testing::ValuesIn(sceneFileCases), e2e::RowName());

} // namespace
