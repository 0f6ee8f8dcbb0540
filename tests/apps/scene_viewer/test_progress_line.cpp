/*
 * Checks the text of the progress line and the times at which a new one is allowed. The table
 * gives progressLine() a file name, a pass, byte counts and a terminal width, and compares the
 * whole line as well as its width in columns. The throttle is tested apart from it, with made-up
 * times handed in, so no test has to sleep.
 */
#include "ProgressLine.h"
#include "ProgressThrottle.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase : e2e::NamedRow {
    std::string fileName;
    ReadPass pass;
    std::uint64_t done;
    std::uint64_t size;
    int columns;
    std::string line;
};

// The size chooses the unit for both numbers: 999999 bytes stay in kB, and 1250000000 of
// 4300000000 is told in GB as 1.2 of 4.3. Digits are cut off, not rounded. When the line is too
// wide, the name loses its start first, then the whole prefix goes, and at last the text itself is
// cut. With 56 columns there is room for 8 columns of name, so "models/car.iv" becomes "...ar.iv":
// three dots and the last five characters.
const LineCase lineCases[] = {
    {"megabytes", "model.iv", ReadPass::reading, 7140000, 14000000, 80,
     "scene_viewer: model.iv: reading 7.1 of 14.0 MB (51 %)"},
    {"checking", "model.iv", ReadPass::checking, 0, 14000000, 80,
     "scene_viewer: model.iv: checking 0.0 of 14.0 MB (0 %)"},
    // Rounded down, so that neither says done before the end.
    {"nearly_done", "model.iv", ReadPass::reading, 13999999, 14000000, 80,
     "scene_viewer: model.iv: reading 13.9 of 14.0 MB (99 %)"},
    {"done", "model.iv", ReadPass::reading, 14000000, 14000000, 80,
     "scene_viewer: model.iv: reading 14.0 of 14.0 MB (100 %)"},
    // A file that grew while it was read.
    {"past_the_size", "model.iv", ReadPass::reading, 15000000, 14000000, 80,
     "scene_viewer: model.iv: reading 14.0 of 14.0 MB (100 %)"},
    {"kilobytes", "part.iv.gz", ReadPass::reading, 512300, 999999, 80,
     "scene_viewer: part.iv.gz: reading 512.3 of 999.9 kB (51 %)"},
    {"gigabytes", "plant.wrl", ReadPass::reading, 1250000000, 4300000000, 80,
     "scene_viewer: plant.wrl: reading 1.2 of 4.3 GB (29 %)"},
    {"name_escaped", "a\rb\033[2J.iv", ReadPass::reading, 1, 2000000, 80,
     "scene_viewer: a\\rb\\033[2J.iv: reading 0.0 of 2.0 MB (0 %)"},
    // The line of 55 columns stays narrower than the terminal.
    {"just_fits", "model.iv", ReadPass::reading, 14000000, 14000000, 56,
     "scene_viewer: model.iv: reading 14.0 of 14.0 MB (100 %)"},
    {"start_of_the_name_cut", "models/car.iv", ReadPass::reading, 14000000, 14000000, 56,
     "scene_viewer: ...ar.iv: reading 14.0 of 14.0 MB (100 %)"},
    // Cut between whole characters: "é" is two bytes and one column.
    {"cut_in_utf8", "mod\xc3\xa8les/voit\xc3\xa9.iv", ReadPass::reading, 14000000, 14000000, 55,
     "scene_viewer: ...\xc3\xa9.iv: reading 14.0 of 14.0 MB (100 %)"},
    {"no_room_for_names", "model.iv", ReadPass::reading, 7140000, 14000000, 30, "reading 7.1 of 14.0 MB (51 %)"},
    {"no_room_at_all", "model.iv", ReadPass::reading, 7140000, 14000000, 10, "reading 7"},
};

class SceneViewerProgressLine : public testing::TestWithParam<LineCase> {};

TEST_P(SceneViewerProgressLine, SaysHowFarThePassHasGotWithinTheTerminal)
{
    const LineCase& row = GetParam();
    const std::string line = progressLine("scene_viewer", row.fileName, row.pass, row.done, row.size, row.columns);
    EXPECT_EQ(line, row.line);
    // Strictly less: the last column stays free, so 10 columns allow the 9 of "reading 7". Columns
    // are counted and not bytes, which differ for UTF-8 names.
    EXPECT_LT(terminalColumns(line), static_cast<std::size_t>(row.columns));
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerProgressLine, testing::ValuesIn(lineCases), e2e::RowName());

TEST(SceneViewerProgressThrottle, WaitsHalfASecondThenAllowsALineEachQuarter)
{
    using std::chrono::milliseconds;
    const ProgressThrottle::Clock::time_point start{};
    ProgressThrottle throttle(start, milliseconds(500), milliseconds(250));
    struct Step {
        int at;
        bool due;
    };
    // A line allowed at 520 ms puts the next at 770 ms or later.
    const std::vector<Step> steps = {{0, false},   {100, false}, {499, false}, {520, true},  {521, false},
                                     {769, false}, {770, true},  {900, false}, {2000, true}, {2001, false}};
    // The order matters, because a call that answers true moves the next allowed time. After the
    // line at 770 ms the next may come at 1020 ms, so 900 is refused and 2000 allowed; 2001 is
    // then too soon again.
    for (const Step& step : steps) {
        EXPECT_EQ(throttle.due(start + milliseconds(step.at)), step.due) << step.at << " ms";
    }
}

} // namespace
