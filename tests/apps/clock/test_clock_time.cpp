#include "ClockPicture.h"
#include "ClockRun.h"
#include "ClockTestSupport.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Measured, the hands' centroids give their angles within 0.05 degrees: the
// bars are symmetric about their axes and lie in separate rings, so nothing
// hides part of one. 1 degree is still well under the 2.5 degrees between the
// hour and the minute hand at 13:05, which the test must tell apart.
constexpr double handTolerance = 1.0;
// The hour hand moves on by half a degree with every minute; its measurement
// errors largely cancel between two pictures of the same clock.
constexpr double hourStepTolerance = 0.25;

bool showsHourAndMinuteHands(const e2e::Image& picture)
{
    const HandAngles hands = readHands(picture);
    return hands.hour && hands.minute;
}

// Takes pictures of a running clock until its minute hand has left
// `minute`, within a bounded wait; the last picture either way.
e2e::Image waitForMinuteHandToLeave(const e2e::Window& window, int minute)
{
    const auto left = [minute](const e2e::Image& picture) {
        const auto hand = readHands(picture).minute;
        return hand && std::abs(clockwiseFrom(*hand, minuteHandDegrees(minute))) > handTolerance;
    };
    return e2e::waitForPicture(window, left, e2e::Milliseconds(30000)).image;
}

struct StartTime : e2e::NamedRow {
    const char* faketime;
    int hour; // on the twelve-hour dial
    int minute;
    int second;
};

class ClockStartTime : public testing::TestWithParam<StartTime> {};

TEST_P(ClockStartTime, HandsShowTheLocalTime)
{
    const StartTime& row = GetParam();
    ClockRun run;
    run.start({testScene("colour_hands.iv")}, row.faketime);

    e2e::Program& clock = run.clock();
    const e2e::PictureWait drawn = run.waitForPicture(showsAllHands, std::string("start-") + row.name);
    const HandAngles hands = readHands(drawn.image);
    ASSERT_TRUE(drawn) << row.name << ": " << hands;

    EXPECT_NEAR(clockwiseFrom(*hands.hour, hourHandDegrees(row.hour, row.minute)), 0.0, handTolerance)
        << row.name << ": " << hands;
    EXPECT_NEAR(clockwiseFrom(*hands.minute, minuteHandDegrees(row.minute)), 0.0, handTolerance)
        << row.name << ": " << hands;
    // One second either way: started on a whole second, Coin's seconds counter
    // may show the second before, and a slow start may already show the next.
    EXPECT_NEAR(clockwiseFrom(*hands.second, secondHandDegrees(row.second)), 0.0, secondHandDegrees(1) + handTolerance)
        << row.name << ": " << hands;
    EXPECT_EQ(clock.standardError(), "") << row.name;
}

// The faked time runs at a fifth of real speed, so that a machine that is
// slow to start the program still shows the start second, give or take one.
INSTANTIATE_TEST_SUITE_P(Times, ClockStartTime,
                         testing::Values(StartTime{"afternoon", "@2026-12-22 13:05:30 x0.2", 1, 5, 30},
                                         StartTime{"after_midnight", "@2026-12-22 00:20:10 x0.2", 0, 20, 10},
                                         StartTime{"after_noon", "@2026-12-22 12:20:10 x0.2", 0, 20, 10},
                                         StartTime{"before_midnight", "@2026-12-22 23:59:45 x0.2", 11, 59, 45}),
                         e2e::RowName());

TEST(ClockMinutes, StepWhenTheSecondsWrap)
{
    ClockRun run;
    // Eight seconds before the minute: time enough for a slow start to show
    // the old minute first.
    run.start({testScene("colour_hands.iv")}, "@2026-12-22 13:05:52");

    e2e::Program& clock = run.clock();
    const e2e::PictureWait drawn = run.waitForPicture(showsAllHands, "minute-step-first");
    ASSERT_TRUE(drawn) << readHands(drawn.image);
    const e2e::Image last = waitForMinuteHandToLeave(run.window(), 5);
    run.keep("minute-step-last", last);
    const HandAngles before = readHands(drawn.image);
    const HandAngles after = readHands(last);
    ASSERT_TRUE(after.hour && after.minute && after.second) << after;

    EXPECT_NEAR(clockwiseFrom(*before.minute, minuteHandDegrees(5)), 0.0, handTolerance) << before;
    // From the start second (or the one before it, see above) to the end of
    // the minute.
    EXPECT_NEAR(clockwiseFrom(*before.second, secondHandDegrees(55)), 0.0, secondHandDegrees(5) + handTolerance)
        << before;
    EXPECT_NEAR(clockwiseFrom(*after.minute, minuteHandDegrees(6)), 0.0, handTolerance) << after;
    // The first picture of the new minute: pictures are taken as fast as
    // import allows, a few a second, so up to four seconds after the wrap
    // allows a slow machine plenty.
    EXPECT_NEAR(clockwiseFrom(*after.second, secondHandDegrees(2)), 0.0, secondHandDegrees(2) + handTolerance) << after;
    EXPECT_NEAR(clockwiseFrom(*after.hour, *before.hour), hourHandDegrees(0, 1), hourStepTolerance)
        << "first " << before << ", last " << after;
    EXPECT_EQ(clock.standardError(), "");
}

struct SecondHandVariant : e2e::NamedRow {
    const char* scene;
    bool blueBarAtTwelve; // the file's own blue bar, never turned; or none at all
};

class ClockWithoutSecondHand : public testing::TestWithParam<SecondHandVariant> {};

TEST_P(ClockWithoutSecondHand, RunsSilentlyWithMinutesOnTheirOwnCounter)
{
    const SecondHandVariant& row = GetParam();
    ClockRun run;
    // Ten times real speed: the minutes' own counter steps a minute after the
    // start, six seconds of real time.
    run.start({testScene(row.scene)}, "@2026-12-22 13:05:00 x10");

    e2e::Program& clock = run.clock();
    const e2e::PictureWait drawn = run.waitForPicture(showsHourAndMinuteHands,
                                                      std::string("own-counter-first-") + row.name);
    ASSERT_TRUE(drawn) << row.name << ": " << readHands(drawn.image);
    const e2e::Image last = waitForMinuteHandToLeave(run.window(), 5);
    run.keep(std::string("own-counter-last-") + row.name, last);
    const HandAngles before = readHands(drawn.image);
    const HandAngles after = readHands(last);
    ASSERT_TRUE(after.hour && after.minute) << row.name << ": " << after;

    EXPECT_NEAR(clockwiseFrom(*before.minute, minuteHandDegrees(5)), 0.0, handTolerance) << row.name << ": " << before;
    EXPECT_NEAR(clockwiseFrom(*after.minute, minuteHandDegrees(6)), 0.0, handTolerance) << row.name << ": " << after;
    EXPECT_NEAR(clockwiseFrom(*after.hour, *before.hour), hourHandDegrees(0, 1), hourStepTolerance)
        << row.name << ": first " << before << ", last " << after;
    for (const HandAngles& hands : {before, after}) {
        if (row.blueBarAtTwelve) {
            ASSERT_TRUE(hands.second) << row.name << ": " << hands;
            EXPECT_NEAR(clockwiseFrom(*hands.second, 0.0), 0.0, handTolerance) << row.name << ": " << hands;
        } else {
            EXPECT_FALSE(hands.second) << row.name << ": " << hands;
        }
    }
    EXPECT_EQ(clock.standardError(), "") << row.name;
}

INSTANTIATE_TEST_SUITE_P(Files, ClockWithoutSecondHand,
                         testing::Values(SecondHandVariant{"no_second_hand", "colour_hands_no_second.iv", false},
                                         SecondHandVariant{"second_hand_is_a_transform",
                                                           "colour_hands_second_transform.iv", true}),
                         e2e::RowName());

} // namespace
