// Reading a program's standard error: the report lines that the tests look
// for and those they must not confuse with them.

#include <e2e/ErrorOutput.h>
#include <e2e/TableRow.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Extends the named row with the expected answer, so the braces of a row give the name first, then
// the line, then whether it counts as a GL error.
struct ReportCase : e2e::NamedRow {
    std::string line;
    bool isGlError;
};

// The accepted rows share one shape: a source or header path without spaces, a colon, a line
// number, a space and a message. Each refused row breaks it in its own way; the scene file row,
// for example, has the number and the space but not a source file's ending.
const ReportCase reportCases[] = {
    {"viewport_report", "src/zyl/viewport.cpp:38 invalid value", true},
    {"header_without_folder", "viewport.h:7 invalid enumerant", true},
    {"unknown_error", "app/main.cpp:120 unknown GL error 0x1234", true},
    {"coin_report", "Coin read error: Found 'luxo.iv' as './luxo.iv'", false},
    {"no_line_number", "src/zyl/viewport.cpp: invalid value", false},
    {"no_space_after_number", "src/zyl/viewport.cpp:38", false},
    {"not_a_source_file", "scene.iv:3 invalid value", false},
    {"clock_message", "Error - could not open scene.iv.", false},
    {"space_in_path", "my file.cpp:3 invalid value", false},
};

class GlErrorLine : public testing::TestWithParam<ReportCase> {};

TEST_P(GlErrorLine, IsFoundOnlyWhereTheReportWroteIt)
{
    const ReportCase& row = GetParam();
    // Neighbours on both sides show that the line is cut out of a longer text; a match comes back
    // with its own newline.
    const std::string text = "first line\n" + row.line + "\nlast line\n";
    EXPECT_EQ(e2e::glErrorLines(text), row.isGlError ? row.line + "\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Lines, GlErrorLine, testing::ValuesIn(reportCases), e2e::RowName());

TEST(SupportErrorOutput, CountsWholeLinesOnly)
{
    // Only the first two lines equal the wanted text. The third goes on after it and the fourth is
    // indented, so a plain substring search would count 4.
    const std::string text = "Error - could not open a.iv.\nError - could not open a.iv.\n"
                             "Error - could not open a.iv. again\n  Error - could not open a.iv.\n";
    EXPECT_EQ(e2e::countLines(text, "Error - could not open a.iv."), 2);
    EXPECT_EQ(e2e::countLines(text, "Error - could not open"), 0);
    EXPECT_EQ(e2e::countLines("", "anything"), 0);
}

TEST(SupportErrorOutput, KeepsTheLinesThatNeitherCoinNorTheProgramsOwnLineWrote)
{
    // The indented line and the empty one belong to the Coin report above them and have to go with
    // it.
    const std::string text = "Coin read error: Found 'scene.iv', but was unable to open it\n"
                             "\tline 3 of the report\n"
                             "\n"
                             "Error - could not open scene.iv.\n"
                             "AddressSanitizer: failed to read suppressions file\n";
    // The second argument names the program's own message. Without it, as in the next check, that
    // message is kept.
    EXPECT_EQ(e2e::linesNotFromInventor(text, "Error - could not open scene.iv."),
              "AddressSanitizer: failed to read suppressions file\n");
    EXPECT_EQ(e2e::linesNotFromInventor(text),
              "Error - could not open scene.iv.\nAddressSanitizer: failed to read suppressions file\n");
}

} // namespace
