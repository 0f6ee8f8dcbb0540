/*
 * Builds the clock's launch options, scene paths and expected note, and judges pictures by the
 * hands that readHands finds.
 */
#include "ClockTestSupport.h"

#include "ClockPicture.h"

#include <e2e/StartedProgram.h>

std::string testScene(const std::string& name)
{
    return std::string(CLOCK_TEST_DATA_DIR) + "/" + name;
}

e2e::ProgramOptions clockOptions(const e2e::TemporaryDirectory& directory, const std::vector<std::string>& arguments,
                                 const std::string& faketime)
{
    e2e::ProgramOptions options = e2e::optionsIn(directory, arguments);
    if (!faketime.empty()) {
        options.environment = e2e::fakeTimeEnvironment(faketime);
    }
    // Set after the branch above, whose assignment replaces the whole environment and would drop
    // an earlier TZ.
    options.environment["TZ"] = "UTC";
    return options;
}

std::string defaultSceneNote(const std::string& programName)
{
    return "NOTE: You can specify your own geometry file.\n"
           "Run: "
        + programName
        + " inputFile\n"
          "Running with the default geometry, zantic.iv\n";
}

bool showsAllHands(const e2e::Image& picture)
{
    const HandAngles hands = readHands(picture);
    // Tests whether each angle is present, not its value, so a hand at 0 degrees counts as shown.
    return hands.hour && hands.minute && hands.second;
}
