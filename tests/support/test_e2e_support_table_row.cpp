// A table row named once: GoogleTest prints it and names its test by it.

#include <e2e/TableRow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case : e2e::NamedRow {
    int number;
    std::vector<std::string> words;
};

TEST(SupportTableRow, IsPrintedAndNamedByItsName)
{
    const Case row{"two_words", 2, {"first", "second"}};
    EXPECT_EQ(testing::PrintToString(row), "two_words");
    EXPECT_EQ(e2e::RowName()(testing::TestParamInfo<Case>(row, 0)), "two_words");
}

} // namespace
