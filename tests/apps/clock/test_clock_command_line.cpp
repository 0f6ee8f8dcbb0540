#include "ClockPicture.h"
#include "ClockRun.h"
#include "ClockTestSupport.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default clock's dial covers most of its window; a missing scene would
// leave the window black.
bool showsAClock(const e2e::Image& picture)
{
    const int drawn = e2e::countPixels(picture, e2e::isNot(e2e::near({0, 0, 0}, 10)));
    return drawn > picture.width() * picture.height() / 2;
}

struct CommandLine : e2e::NamedRow {
    std::vector<std::string> arguments;
};

class ClockDefaultScene : public testing::TestWithParam<CommandLine> {};

// The working directory has no "zantic.iv": the default comes from the
// programs' data directory. The clock takes a file name only from a command
// line of two words, counted before GLUT takes out its own options: a lone
// GLUT option leaves the count at 2 with no name behind it, and the clock must
// then use its default rather than open a missing name.
TEST_P(ClockDefaultScene, NotesTheDefaultAndShowsIt)
{
    const CommandLine& row = GetParam();
    ClockRun run;
    run.start(row.arguments);

    e2e::Program& clock = run.clock();
    const e2e::PictureWait drawn = run.waitForPicture(showsAClock, std::string("default-") + row.name);
    EXPECT_TRUE(drawn) << row.name;
    EXPECT_TRUE(clock.isRunning()) << row.name << ": " << clock.describeEnd();
    EXPECT_EQ(clock.standardError(), defaultSceneNote(CLOCK_PROGRAM)) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ClockDefaultScene,
    testing::Values(CommandLine{"no_arguments", {}}, CommandLine{"two_missing_files", {"first.iv", "second.iv"}},
                    CommandLine{"glut_option_iconic", {"-iconic"}}, CommandLine{"glut_option_sync", {"-sync"}},
                    CommandLine{"glut_option_gldebug", {"-gldebug"}}, CommandLine{"glut_option_direct", {"-direct"}},
                    CommandLine{"glut_option_and_missing_file", {"-iconic", "missing.iv"}},
                    CommandLine{"glut_geometry", {"-geometry", "150x150+0+0"}}),
    e2e::RowName());

TEST(ClockDefaultScene, OneInTheWorkingDirectoryWins)
{
    ClockRun run;
    run.directory().copy(testScene("colour_hands.iv"), "zantic.iv");
    // Slowed as in the start time tests, for a second hand within a second.
    run.start({}, "@2026-12-22 13:05:30 x0.2");

    e2e::Program& clock = run.clock();
    const e2e::PictureWait drawn = run.waitForPicture(showsAllHands, "working-directory-default");
    ASSERT_TRUE(drawn) << "the colour test clock did not appear: " << readHands(drawn.image);
    const HandAngles hands = readHands(drawn.image);
    // Tolerances as in the start time tests: 1 degree, and a second either way.
    EXPECT_NEAR(clockwiseFrom(*hands.minute, minuteHandDegrees(5)), 0.0, 1.0) << hands;
    EXPECT_NEAR(clockwiseFrom(*hands.second, secondHandDegrees(30)), 0.0, secondHandDegrees(1) + 1.0) << hands;
    EXPECT_EQ(clock.standardError(), defaultSceneNote(CLOCK_PROGRAM));
}

} // namespace
