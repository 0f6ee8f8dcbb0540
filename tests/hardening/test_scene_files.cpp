#include "ClockPicture.h"
#include "ClockTestSupport.h"
#include "SceneFileProgram.h"
#include "SceneFiles.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// The basic bad files (missing, a directory, empty, truncated, garbage, hands
// of the wrong kind) are the programs' own tests' business; these are the
// large, deep and unusual ones.

// The clock's test scene: a red hour, a green minute and a blue second bar.
std::string clockHands()
{
    return scenefiles::body(testScene("colour_hands.iv"));
}

// The clock's test scene with the hand named `from` named `to` instead, or
// left without a name.
std::string clockHandsRenamed(const std::string& from, const std::string& to)
{
    std::string scene = clockHands();
    const std::string definition = "DEF " + from + " ";
    scene.replace(scene.find(definition), definition.size(), to.empty() ? "" : "DEF " + to + " ");
    return scene;
}

// The picker's own lamp.
std::string lamp()
{
    return scenefiles::body(std::string(GLUTWIN_DATA_DIR) + "/luxo.iv");
}

// Coin's reader, and each traversal of what it read, recurses once per level
// of nesting: on the usual 8 MiB stack it crashed at about 11,600 levels.
constexpr int deeperThanTheUsualStack = 100000;
// Coin's bounding-box traversal, which the picker's viewAll makes, takes time
// that grows with the square of the depth: 1 s at 10,000 levels, 5 s at
// 20,000, about two minutes at 100,000.
constexpr int deeperThanTheUsualStackForThePicker = 20000;
constexpr std::size_t fiftyMegabytes = 50u << 20;

enum class Shows {
    timeOnEveryHand,   // the clock, hands at the faked start time
    oneOfTwoHourHands, // the clock, two hour hands of which one turns
    lamp,              // the picker, its model in the right third
    cubeAndSphere,     // the picker, with an empty model
};

struct SceneFileCase : e2e::NamedRow {
    Target target;
    std::function<std::string()> contents;
    Access access;
    // The clock's own line; empty when the program is expected to run.
    // The picker writes no line of its own either way.
    std::string clockLine;
    bool runs;
    Shows shows;
};

const std::string notOpened = "Error - could not open scene.iv.";
const std::string notRead = "Error - could not read scene.iv.";
const std::string notUsable = "Error - cannot use scene.iv for the clock.";

// 16:40:00, so the hour hand stands at 140 degrees and the minute hand at
// 240, where neither meets the other nor twelve o'clock.
constexpr int startHour = 4;
constexpr int startMinute = 40;
const std::string startTime = "@2026-12-22 16:40:00 x0.2";
// As in the clock's own test: its hands' centroids give their angles within
// 0.05 degrees.
constexpr double handTolerance = 1.0;

bool near(double degrees, double expected)
{
    return std::abs(clockwiseFrom(degrees, expected)) <= handTolerance;
}

bool showsStartTime(const e2e::Image& picture)
{
    const HandAngles hands = readHands(picture);
    return hands.hour && hands.minute && near(*hands.hour, hourHandDegrees(startHour, startMinute))
        && near(*hands.minute, minuteHandDegrees(startMinute));
}

// The second hour hand is the blue bar of the second-hand ring; Inventor's
// lookup by name gives one of the two, which turns while the other stays at
// twelve o'clock.
bool showsOneOfTwoHourHands(const e2e::Image& picture)
{
    const HandAngles hands = readHands(picture);
    if (!hands.hour || !hands.minute || !hands.second || !near(*hands.minute, minuteHandDegrees(startMinute))) {
        return false;
    }
    const double turned = hourHandDegrees(startHour, startMinute);
    return (near(*hands.hour, turned) && near(*hands.second, 0.0))
        || (near(*hands.hour, 0.0) && near(*hands.second, turned));
}

// The scene is drawn on black; every lit surface is brighter than this.
const e2e::ColourPredicate lit = e2e::isNot(e2e::near({0, 0, 0}, 24));
// A few pixels more than an edge can blend.
constexpr int drawnPixels = 50;

bool showsLamp(const e2e::Image& picture)
{
    const e2e::Rect rightThird{picture.width() * 2 / 3, 0, picture.width() / 3, picture.height()};
    return e2e::countPixels(picture, lit, rightThird) >= drawnPixels;
}

bool showsCubeAndSphere(const e2e::Image& picture)
{
    return e2e::countPixels(picture, lit) >= drawnPixels;
}

std::function<bool(const e2e::Image&)> expectedPicture(Shows shows)
{
    switch (shows) {
    case Shows::timeOnEveryHand: return showsStartTime;
    case Shows::oneOfTwoHourHands: return showsOneOfTwoHourHands;
    case Shows::lamp: return showsLamp;
    case Shows::cubeAndSphere: return showsCubeAndSphere;
    }
    return nullptr;
}

const SceneFileCase sceneFileCases[] = {
    // The clock.
    {"clock_unknown_node", Target::clock, [] { return scenefiles::withUnknownNode(clockHands()); }, Access::readable,
     notRead, false, Shows::timeOnEveryHand},
    {"clock_described_unknown_node", Target::clock, [] { return scenefiles::withDescribedUnknownNode(clockHands()); },
     Access::readable, "", true, Shows::timeOnEveryHand},
    {"clock_10000_nested_separators", Target::clock, [] { return scenefiles::nested(10000, clockHands()); },
     Access::readable, "", true, Shows::timeOnEveryHand},
    {"clock_100000_nested_separators", Target::clock,
     [] { return scenefiles::nested(deeperThanTheUsualStack, clockHands()); }, Access::readable, "", true,
     Shows::timeOnEveryHand},
    {"clock_100000_nested_separators_truncated", Target::clock,
     [] { return scenefiles::nestedTruncated(deeperThanTheUsualStack, clockHands(), 1000); }, Access::readable, notRead,
     false, Shows::timeOnEveryHand},
    {"clock_50_megabytes", Target::clock, [] { return scenefiles::padded(clockHands(), fiftyMegabytes); },
     Access::readable, "", true, Shows::timeOnEveryHand},
    {"clock_two_hour_hands", Target::clock,
     [] { return scenefiles::header + clockHandsRenamed("SecondHand", "HourHand"); }, Access::readable, "", true,
     Shows::oneOfTwoHourHands},
    {"clock_hour_hand_a_node_kit", Target::clock,
     [] {
         return scenefiles::header + "Separator {\n" + clockHandsRenamed("HourHand", "")
             + "DEF HourHand ShapeKit { shape Cube { } }\n}\n";
     },
     Access::readable, notUsable, false, Shows::timeOnEveryHand},
    {"clock_unreadable", Target::clock, [] { return scenefiles::header + clockHands(); }, Access::unreadable, notOpened,
     false, Shows::timeOnEveryHand},
    // The picker.
    {"picker_header_only", Target::picker, [] { return scenefiles::header; }, Access::readable, "", true,
     Shows::cubeAndSphere},
    {"picker_unknown_node", Target::picker, [] { return scenefiles::withUnknownNode(lamp()); }, Access::readable, "",
     false, Shows::lamp},
    {"picker_described_unknown_node", Target::picker, [] { return scenefiles::withDescribedUnknownNode(lamp()); },
     Access::readable, "", true, Shows::lamp},
    {"picker_10000_nested_separators", Target::picker, [] { return scenefiles::nested(10000, lamp()); },
     Access::readable, "", true, Shows::lamp},
    {"picker_20000_nested_separators", Target::picker,
     [] { return scenefiles::nested(deeperThanTheUsualStackForThePicker, lamp()); }, Access::readable, "", true,
     Shows::lamp},
    {"picker_100000_nested_separators_truncated", Target::picker,
     [] { return scenefiles::nestedTruncated(deeperThanTheUsualStack, lamp(), 1000); }, Access::readable, "", false,
     Shows::lamp},
    {"picker_50_megabytes", Target::picker, [] { return scenefiles::padded(lamp(), fiftyMegabytes); }, Access::readable,
     "", true, Shows::lamp},
    {"picker_unreadable", Target::picker, [] { return scenefiles::header + lamp(); }, Access::unreadable, "", false,
     Shows::lamp},
};

class SceneFile : public testing::TestWithParam<SceneFileCase> {};

TEST_P(SceneFile, EndsWithItsMessageOrRunsButNeverCrashesOrHangs)
{
    const SceneFileCase& row = GetParam();
    if (row.access == Access::unreadable && ::geteuid() == 0 && !e2e::findUnprivilegedUser()) {
        GTEST_SKIP() << "root reads a file of any mode, and this machine has no other user to run the program as";
    }
    e2e::VirtualDisplay display;
    SceneFileProgram started(display, row.target, row.contents(), row.access, row.runs ? startTime : "");
    e2e::Program& program = started.program();

    if (!row.runs) {
        ASSERT_TRUE(program.waitForExit(programTimeout)) << row.name << ": still running";
        EXPECT_TRUE(program.exited()) << row.name << ": " << program.describeEnd();
        EXPECT_EQ(program.exitStatus(), 1) << row.name << ": " << program.describeEnd();
        const std::string errors = program.standardError();
        if (row.target == Target::clock) {
            EXPECT_EQ(e2e::countLines(errors, row.clockLine), 1) << row.name << ", standard error:\n" << errors;
        } else {
            EXPECT_NE(errors.find("luxo.iv"), std::string::npos)
                << row.name << ": Inventor names the file, standard error:\n"
                << errors;
        }
        // Inventor's reader explains the failure in lines of its own; the
        // picker adds none, and the clock only its one line.
        EXPECT_EQ(e2e::linesNotFromInventor(errors, row.clockLine), "") << row.name << ", standard error:\n" << errors;
        return;
    }

    const e2e::Window window = started.window(programTimeout);
    const e2e::PictureWait drawn = e2e::waitForPicture(window, expectedPicture(row.shows), programTimeout);
    ASSERT_TRUE(drawn) << row.name << ": " << e2e::saveArtifact(drawn.image, row.name);
    EXPECT_TRUE(program.isRunning()) << row.name << ": " << program.describeEnd();

    e2e::Input input(window);
    input.moveTo({10, 10});
    input.key("Escape");
    ASSERT_TRUE(program.waitForExit(programTimeout)) << row.name << ": Escape did not end it";
    EXPECT_EQ(program.exitStatus(), 1) << row.name << ": " << program.describeEnd();
    // No message, no GL error line and no sanitizer report.
    EXPECT_EQ(program.standardError(), "") << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneFile, testing::ValuesIn(sceneFileCases), e2e::RowName());

} // namespace
