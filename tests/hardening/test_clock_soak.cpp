#include "ClockPicture.h"
#include "ClockTestSupport.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// libfaketime runs the clock's time, its timers included, this much faster.
constexpr int speed = 20;
constexpr int soakSimulatedSeconds = 3600;
// Screenshots are taken one after the other, a few a second.
constexpr e2e::Milliseconds sampleInterval{500};

// As in the clock's own test: the hands' centroids give their angles within
// 0.05 degrees. The second hand may show the second before (see TESTING.md),
// so it gets one second more.
constexpr double handTolerance = 1.0;
constexpr double secondHandTolerance = 6.0 + handTolerance;
// How far behind the test's reckoning the clock's own time may lag: it starts
// counting when its process starts (twice: the program restarts itself with
// a larger stack), some time after the test has noted the start, and it draws
// a changed time at its next tick. One second of real time.
constexpr long lagSeconds = speed;

struct SoakCase : e2e::NamedRow {
    const char* faketime;
    long startSecond;    // of the day, as the faketime says
    long boundarySecond; // the hour that the soak passes, of the day
};

const SoakCase soakCases[] = {
    {"one_o_clock", "@2026-12-22 12:59:30 x20", 12 * 3600 + 59 * 60 + 30, 13 * 3600},
    {"midnight", "@2026-12-22 23:59:30 x20", 23 * 3600 + 59 * 60 + 30, 24 * 3600},
};

bool near(double degrees, double expected, double tolerance)
{
    return std::abs(clockwiseFrom(degrees, expected)) <= tolerance;
}

// True when the hands show some one moment from `from` to `to`, seconds of
// the day (past 86,400 on the next day): each hand that moment's angle.
bool showsTimeBetween(const HandAngles& hands, long from, long to)
{
    if (!hands.hour || !hands.minute || !hands.second) {
        return false;
    }
    for (long moment = from; moment <= to; ++moment) {
        const int hour = static_cast<int>((moment / 3600) % 12);
        const int minute = static_cast<int>((moment / 60) % 60);
        const int second = static_cast<int>(moment % 60);
        if (near(*hands.hour, hourHandDegrees(hour, minute), handTolerance)
            && near(*hands.minute, minuteHandDegrees(minute), handTolerance)
            && near(*hands.second, secondHandDegrees(second), secondHandTolerance)) {
            return true;
        }
    }
    return false;
}

std::string clockTime(long secondOfDay)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", (secondOfDay / 3600) % 24, (secondOfDay / 60) % 60,
                  secondOfDay % 60);
    return text;
}

class ClockSoak : public testing::TestWithParam<SoakCase> {};

TEST_P(ClockSoak, HandsKeepTheSimulatedTimeForAnHourAcrossTheHour)
{
    const SoakCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-soak"};
    const Clock::time_point startedAt = Clock::now();
    e2e::StartedProgram started(display, CLOCK_PROGRAM, clockTitle,
                                clockOptions(directory, {testScene("colour_hands.iv")}, row.faketime));
    e2e::Program& clock = started.program();
    const e2e::Window window = started.window();
    const e2e::PictureWait drawn = e2e::waitForPicture(window, [](const e2e::Image& picture) {
        const HandAngles hands = readHands(picture);
        return hands.hour && hands.minute && hands.second;
    });
    ASSERT_TRUE(drawn) << row.name << ": " << e2e::saveArtifact(drawn.image, std::string(row.name) + "-first");

    // The simulated second of the day at a moment of real time.
    const auto simulated = [&](Clock::time_point moment) {
        const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(moment - startedAt).count();
        return row.startSecond + speed * real / 1000;
    };
    const Clock::time_point end = startedAt + std::chrono::seconds(soakSimulatedSeconds / speed);
    int samplesJustPastTheHour = 0;
    e2e::Image last;
    HandAngles lastHands;
    long lastFrom = 0;
    long lastTo = 0;
    while (true) {
        ASSERT_TRUE(clock.isRunning()) << row.name << ": the clock ended, " << clock.describeEnd()
                                       << ", standard error:\n"
                                       << clock.standardError();
        const Clock::time_point before = Clock::now();
        last = window.screenshot();
        const Clock::time_point after = Clock::now();
        lastHands = readHands(last);
        lastFrom = simulated(before) - lagSeconds;
        lastTo = simulated(after) + 1;
        if (!showsTimeBetween(lastHands, lastFrom, lastTo)) {
            ADD_FAILURE() << row.name << ": " << lastHands << ", not a time from " << clockTime(lastFrom) << " to "
                          << clockTime(lastTo) << "; " << e2e::saveArtifact(last, std::string(row.name) + "-wrong");
            break;
        }
        // The hour hand has just stepped: the hour since the boundary,
        // a sixtieth of an hour step for each minute since.
        if (lastFrom >= row.boundarySecond && lastTo < row.boundarySecond + 5 * 60) {
            ++samplesJustPastTheHour;
        }
        if (after >= end) {
            break;
        }
        // Pacing the pictures, not waiting for the clock.
        std::this_thread::sleep_for(sampleInterval);
    }
    EXPECT_GT(samplesJustPastTheHour, 0) << row.name << ": no picture in the first minutes of the new hour";
    // The last picture, an hour after the start: the same hand angles as at
    // the start, but for the hour hand, a whole hour step on.
    const long endSecond = row.startSecond + soakSimulatedSeconds;
    EXPECT_LE(lastFrom, endSecond) << row.name;
    EXPECT_TRUE(showsTimeBetween(lastHands, lastFrom, lastTo)) << row.name;
    ASSERT_TRUE(lastHands.hour) << row.name;
    EXPECT_NEAR(clockwiseFrom(*lastHands.hour, hourHandDegrees(static_cast<int>((endSecond / 3600) % 12), 59)), 0.0,
                handTolerance)
        << row.name << ": " << lastHands << "; " << e2e::saveArtifact(last, std::string(row.name) + "-end");

    e2e::Input input(window);
    input.moveTo({75, 75});
    input.key("Escape");
    ASSERT_TRUE(clock.waitForExit(e2e::Milliseconds(30000))) << row.name << ": Escape did not end it";
    EXPECT_EQ(clock.exitStatus(), 1) << row.name << ": " << clock.describeEnd();
    const std::string errors = clock.standardError();
    EXPECT_EQ(e2e::glErrorLines(errors), "") << row.name;
    EXPECT_EQ(errors, "") << row.name;
}

INSTANTIATE_TEST_SUITE_P(Starts, ClockSoak, testing::ValuesIn(soakCases), e2e::RowName());

} // namespace
