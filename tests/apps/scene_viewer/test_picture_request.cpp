/*
 * Checks the file names a picture request gives for an output name and a number of turntable
 * steps. A table drives one parameterised test that looks at the count and at both ends of the
 * list; a second test compares a whole short list, which covers the order in between.
 */
#include "PictureRequest.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NamesCase : e2e::NamedRow {
    std::string output;
    int turntableSteps;
    std::string first;
    std::string last;
};

// The last index, not the count, sets the width of the number: 1000 steps end at 999 and keep
// three digits, 1001 steps end at 1000 and have four from the first name on.
const NamesCase namesCases[] = {
    {"one_picture", "shot.png", 0, "shot.png", "shot.png"},
    {"one_picture_keeps_its_name", "shot", 0, "shot", "shot"},
    {"prefix", "spin", 36, "spin-000.png", "spin-035.png"},
    {"extension_left_off", "spin.png", 36, "spin-000.png", "spin-035.png"},
    {"other_extension_kept", "spin.jpg", 2, "spin.jpg-000.png", "spin.jpg-001.png"},
    {"in_a_folder", "out/spin", 1, "out/spin-000.png", "out/spin-000.png"},
    {"three_digits_up_to_999", "spin", 1000, "spin-000.png", "spin-999.png"},
    {"four_digits_beyond", "spin", 1001, "spin-0000.png", "spin-1000.png"},
    {"most_steps", "spin", 3600, "spin-0000.png", "spin-3599.png"},
};

class PictureNames : public testing::TestWithParam<NamesCase> {};

TEST_P(PictureNames, NumberEveryStep)
{
    const NamesCase& row = GetParam();
    PictureRequest request;
    request.output = row.output;
    request.turntableSteps = row.turntableSteps;
    const std::vector<std::string> names = request.fileNames();
    // Zero steps still mean one picture, under the output name as given, while one step already
    // gets a numbered name. The check is fatal because front() and back() of an empty vector are
    // undefined.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(row.turntableSteps == 0 ? 1 : row.turntableSteps));
    EXPECT_EQ(names.front(), row.first);
    EXPECT_EQ(names.back(), row.last);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureNames, testing::ValuesIn(namesCases), e2e::RowName());

TEST(PictureNames, AreInTheOrderOfTheSteps)
{
    PictureRequest request;
    request.output = "spin";
    request.turntableSteps = 3;
    EXPECT_EQ(request.fileNames(), (std::vector<std::string>{"spin-000.png", "spin-001.png", "spin-002.png"}));
}

} // namespace
