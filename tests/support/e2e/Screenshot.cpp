/*
 * Waits for a window's picture to meet a condition, and saves pictures as PNG files. The waits all
 * come down to waitForPicture(), which takes a new screenshot at each poll and returns the latest
 * one even when time runs out, so a failed test has something to show. Saving tells its outcome as
 * text, including the failures that writing the picture throws.
 */
#include "Screenshot.h"

#include "Colour.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace e2e {

namespace {

constexpr Milliseconds pollInterval(50);

// "Suite.Test-name", so that tests running side by side in one folder do
// not overwrite each other's pictures.
std::string artifactFileName(const std::string& name)
{
    std::string prefix;
    // There is no current test while none is running, for example in global set-up; the name then
    // has no prefix.
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        prefix = std::string(test->test_suite_name()) + "." + test->name() + "-";
    std::string file = prefix + name + ".png";
    for (char& c : file) {
        // A slash, as in the names of parameterised tests, would be read as a folder:
        // "Grid/Draw.Wide/0-before" becomes "Grid_Draw.Wide_0-before".
        if (c == '/' || c == ' ')
            c = '_';
    }
    return file;
}

} // namespace

PictureWait waitForPicture(const Window& window, const std::function<bool(const Image&)>& predicate,
                           Milliseconds timeout)
{
    PictureWait wait;
    wait.satisfied = waitUntil(
        [&] {
            // Stored before the predicate is asked, so the returned picture is the one last
            // judged.
            wait.image = window.screenshot();
            return predicate(wait.image);
        },
        timeout, pollInterval);
    return wait;
}

PictureWait waitForChange(const Window& window, const Image& before, Milliseconds timeout, int tolerance,
                          int minimumPixels)
{
    // A resized window differs in every pixel of the larger picture, so a change of size usually
    // passes whatever the tolerance is.
    return waitForPicture(
        window, [&](const Image& now) { return countDifferentPixels(before, now, tolerance) >= minimumPixels; },
        timeout);
}

PictureWait waitForStill(const Window& window, Milliseconds timeout)
{
    // Lives across the polls. The first screenshot has nothing to match, so success takes at least
    // two equal ones in a row.
    Image previous;
    return waitForPicture(
        window,
        [&](const Image& now) {
            const bool still = !previous.empty() && now == previous;
            previous = now;
            return still;
        },
        timeout);
}

PictureWait waitForFirstFrames(const Window& window, Milliseconds timeout)
{
    // Every scene of ours draws something lit on the black background; 24
    // is above what the background's own pixels ever show.
    const PictureWait drawn = waitForPicture(
        window,
        [](const Image& picture) {
            return countPixels(picture, isNot(near({0, 0, 0}, 24))) > 0;
        },
        timeout);
    // Each of the two waits gets the full timeout, so the call can take about twice as long.
    return drawn ? waitForStill(window, timeout) : drawn;
}

std::string saveArtifact(const Image& image, const std::string& name)
{
    const char* folder = std::getenv("E2E_ARTIFACT_DIR");
    std::error_code error;
    const std::filesystem::path directory = folder && *folder ? std::filesystem::path(folder)
                                                              : std::filesystem::current_path(error);
    const std::string path = (directory / artifactFileName(name)).string();
    try {
        // A failure here is not reported by itself; writing into the folder then fails and gives
        // the message.
        std::filesystem::create_directories(directory, error);
        image.writePng(path);
        return "saved picture: " + path;
    } catch (const std::exception& failure) {
        return "could not save the picture " + path + ": " + failure.what();
    }
}

} // namespace e2e
