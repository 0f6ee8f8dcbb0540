// The support library's picture reading and colour analysis, on pictures made
// in memory.

#include <e2e/Colour.h>
#include <e2e/Command.h>
#include <e2e/Image.h>
#include <e2e/Screenshot.h>
#include <e2e/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Makes small pictures in memory, sends them through the PPM and PNG readers and writers, the
// pixel comparison and the colour searches, and compares the results with values worked out by
// hand. Most of the colour tests share the picture from twoSquares, so moving or resizing a square
// there changes the counts, bounds and centroids they expect. The artifact test also runs the
// convert command, which must be installed.
const e2e::Rgb red{255, 0, 0};
const e2e::Rgb black{0, 0, 0};

TEST(SupportImage, ReadsBinaryPpmWithCommentsAndRoundTrips)
{
    // The bytes 0xff and 0x80 are negative where char is signed, so a reader that widens them
    // without going through unsigned char would not give 255 and 128.
    const char pixels[] = {1, 2, 3, '\xff', 0, '\x80'};
    // The length is passed explicitly because the pixels contain a zero byte, which would end a C
    // string early.
    const std::string bytes = "P6\n# made by a test\n2 1\n255\n" + std::string(pixels, sizeof pixels);
    const e2e::Image image = e2e::Image::fromPpm(bytes);
    ASSERT_EQ(image.width(), 2);
    ASSERT_EQ(image.height(), 1);
    EXPECT_EQ(image.at(0, 0), (e2e::Rgb{1, 2, 3}));
    EXPECT_EQ(image.at(1, 0), (e2e::Rgb{255, 0, 128}));
    EXPECT_EQ(e2e::Image::fromPpm(image.toPpm()), image);
}

TEST(SupportImage, RejectsWhatIsNotAnEightBitBinaryPpm)
{
    // Each row breaks one thing. The sixteen-bit row has all 6 bytes its single pixel needs, so
    // only the maximum of 65535 is wrong; the short row has 11 of the 2 * 2 * 3 = 12 bytes.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"ascii ppm", "P3\n1 1\n255\n0 0 0\n"},
        {"sixteen bits", std::string("P6\n1 1\n65535\n") + std::string(6, '\0')},
        {"short pixel data", std::string("P6\n2 2\n255\n") + std::string(11, '\0')},
        {"header cut off", "P6\n2"},
        {"empty", ""},
    };
    for (const auto& row : rows)
        EXPECT_THROW(e2e::Image::fromPpm(row.bytes), std::runtime_error) << row.name;
}

TEST(SupportImage, ReadsPngThatImageMagickWrote)
{
    e2e::TemporaryDirectory folder;
    e2e::Image image(3, 2, black);
    image.set(0, 0, red);
    // Three different channel values in a corner of a picture that is not square would show
    // swapped channels, rows or columns.
    image.set(2, 1, {1, 2, 3});
    const std::string path = folder.path() + "/picture.png";
    image.writePng(path);
    EXPECT_EQ(e2e::Image::readPng(path), image);
    EXPECT_THROW(e2e::Image::fromPng(image.toPpm()), std::runtime_error);
}

TEST(SupportImage, CountsPixelsThatDifferBeyondTheTolerance)
{
    e2e::Image a(4, 4, black);
    e2e::Image b = a;
    b.set(0, 0, {10, 0, 0});
    b.set(3, 3, {0, 0, 40});
    EXPECT_EQ(e2e::countDifferentPixels(a, b, 0), 2);
    // The tolerance is inclusive: a difference of 10 is still accepted at 10, so only the pixel
    // that is 40 away counts.
    EXPECT_EQ(e2e::countDifferentPixels(a, b, 10), 1);
    // Pictures of different sizes differ as a whole: 20 is 5 * 4, the full area of the larger one,
    // not just its extra column.
    EXPECT_EQ(e2e::countDifferentPixels(a, e2e::Image(5, 4), 0), 20);
}

TEST(SupportImage, FailurePicturesAreSavedAsPngInTheArtifactFolder)
{
    e2e::TemporaryDirectory folder;
    e2e::Image image(3, 2, black);
    image.set(2, 1, red);
    // Set only around the save, so that later tests do not write to a folder that is removed with
    // this test.
    setenv("E2E_ARTIFACT_DIR", folder.path().c_str(), 1);
    const std::string line = e2e::saveArtifact(image, "picture");
    unsetenv("E2E_ARTIFACT_DIR");
    // The file name is made of the suite, the test and the picture's name, so renaming this test
    // means changing this string too.
    const std::string path = folder.file("SupportImage.FailurePicturesAreSavedAsPngInTheArtifactFolder-picture.png");
    EXPECT_EQ(line, "saved picture: " + path);
    const std::string back = e2e::runChecked({"convert", path, "-depth", "8", "ppm:-"}, "");
    EXPECT_EQ(e2e::Image::fromPpm(back), image);
}

// Two red squares, 3x3 at (1,1) and 2x2 at (6,5), and a lone red pixel
// touching the small square's corner diagonally.
e2e::Image twoSquares()
{
    e2e::Image image(10, 8, black);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            image.set(x, y, red);
    for (int y = 5; y < 7; ++y)
        for (int x = 6; x < 8; ++x)
            image.set(x, y, red);
    image.set(5, 4, red);
    return image;
}

TEST(SupportColour, FindsBlobsLargestFirstWithBoundsAndCentroid)
{
    // With four neighbours the lone pixel at (5,4) stays apart from the square at (6,5), which
    // gives blobs of 9, 4 and 1 pixels.
    const auto blobs = e2e::findBlobs(twoSquares(), e2e::near(red, 0), e2e::Connectivity::Four);
    ASSERT_EQ(blobs.size(), 3u);
    EXPECT_EQ(blobs[0].bounds, (e2e::Rect{1, 1, 3, 3}));
    EXPECT_EQ(blobs[0].pixelCount, 9);
    EXPECT_EQ(blobs[0].centroid(), (e2e::Point{2, 2}));
    EXPECT_EQ(blobs[1].bounds, (e2e::Rect{6, 5, 2, 2}));
    // Columns 6 and 7 average to 6.5: the centroid fields keep the fraction.
    EXPECT_DOUBLE_EQ(blobs[1].centroidX, 6.5);
    EXPECT_EQ(blobs[2].pixelCount, 1);
}

TEST(SupportColour, EightConnectivityJoinsDiagonalNeighbours)
{
    // The diagonal step from (5,4) to (6,5) now joins the two: 4 + 1 = 5 pixels, over columns 5 to
    // 7 and rows 4 to 6.
    const auto blobs = e2e::findBlobs(twoSquares(), e2e::near(red, 0), e2e::Connectivity::Eight);
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(blobs[1].pixelCount, 5);
    EXPECT_EQ(blobs[1].bounds, (e2e::Rect{5, 4, 3, 3}));
}

TEST(SupportColour, RegionsAndMinimumSizeLimitTheSearch)
{
    const e2e::Image image = twoSquares();
    // No connectivity is given here, and the joined 3x3 bounds expected below hold only if the
    // default is eight neighbours.
    const auto inRegion = e2e::findBlobs(image, e2e::near(red, 0), e2e::Rect{5, 0, 5, 8});
    ASSERT_EQ(inRegion.size(), 1u);
    EXPECT_EQ(inRegion[0].bounds, (e2e::Rect{5, 4, 3, 3}));
    EXPECT_EQ(e2e::findBlobs(image, e2e::near(red, 0), e2e::Connectivity::Four, 2).size(), 2u);
    EXPECT_EQ(e2e::countPixels(image, e2e::near(red, 0)), 14);
    // Clipped to the picture: only the lower square lies in it.
    EXPECT_EQ(e2e::countPixels(image, e2e::near(red, 0), e2e::Rect{6, 5, 100, 100}), 4);
}

TEST(SupportColour, PredicatesCompareChannelByChannel)
{
    // Tolerance applies to each channel and includes its limit. For dominant, the first argument
    // is the channel's index and the second its lead over the others: 200 against 150 leads by 50,
    // short of 60.
    const struct {
        const char* name;
        e2e::ColourPredicate predicate;
        e2e::Rgb colour;
        bool expected;
    } rows[] = {
        {"within tolerance", e2e::near({100, 100, 100}, 5), {105, 95, 100}, true},
        {"one channel beyond", e2e::near({100, 100, 100}, 5), {100, 100, 106}, false},
        {"reddish", e2e::dominant(0, 60), {200, 100, 90}, true},
        {"red not far enough ahead", e2e::dominant(0, 60), {200, 150, 90}, false},
        {"bluish", e2e::dominant(2, 60), {0, 0, 255}, true},
        {"not near", e2e::isNot(e2e::near(black, 0)), {0, 0, 1}, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.predicate(row.colour), row.expected) << row.name << " " << row.colour;
}

TEST(SupportColour, DominantColourIsTheMostFrequent)
{
    // 14 of the 80 pixels are red, which leaves 66 black; the second region covers exactly the 9
    // pixels of the large square.
    EXPECT_EQ(e2e::dominantColour(twoSquares(), e2e::Rect{0, 0, 10, 8}), black);
    EXPECT_EQ(e2e::dominantColour(twoSquares(), e2e::Rect{1, 1, 3, 3}), red);
}

} // namespace
