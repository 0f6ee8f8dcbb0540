// The pseudo-terminal that a program's standard error can go to, and the
// screen that a terminal would show for what it wrote.

#include <e2e/Program.h>
#include <e2e/PseudoTerminal.h>
#include <e2e/TableRow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScreenCase : e2e::NamedRow {
    std::string output;
    std::vector<std::string> rows;
};

const ScreenCase screenCases[] = {
    {"nothing", "", {}},
    {"lines", "one\r\ntwo\r\n", {"one", "two"}},
    {"rewritten_in_place", "10 %\r20 %", {"20 %"}},
    {"shorter_line_leaves_the_rest", "100 %\rok", {"ok0 %"}},
    {"blanked", "20 %\r    \r", {}},
    {"blanked_then_a_line", "20 %\r    \rbad\r\n", {"bad"}},
    {"backspace", "ab  \bc", {"ab c"}},
    {"newline_keeps_the_column", "ab\ncd", {"ab", "  cd"}},
    // The sixth character of a row five wide goes to the next row, and a
    // carriage return then goes back only to that row's start.
    {"wrapped", "abcdefg\rX", {"abcde", "Xg"}},
    {"utf8_takes_one_column", "\xc3\xa9t\xc3\xa9\rE", {"Et\xc3\xa9"}},
};

class SupportTerminalScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(SupportTerminalScreen, ShowsWhatATerminalWould)
{
    EXPECT_EQ(e2e::terminalScreen(GetParam().output, 5), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Table, SupportTerminalScreen, testing::ValuesIn(screenCases), e2e::RowName());

TEST(SupportPseudoTerminal, TakesAProgramsStandardErrorAsATerminalOfItsWidth)
{
    e2e::PseudoTerminal terminal(42);
    e2e::ProgramOptions options;
    options.arguments = {"-c", "test -t 2 && stty size <&2 >&2; echo done >&2; echo out"};
    options.standardErrorDevice = terminal.devicePath();
    e2e::Program program("/bin/sh", options);
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(program.exitStatus(), 0) << program.describeEnd();
    EXPECT_EQ(terminal.output(), "24 42\r\ndone\r\n");
    EXPECT_EQ(terminal.screenRows(), (std::vector<std::string>{"24 42", "done"}));
    EXPECT_EQ(program.standardError(), "");
    EXPECT_EQ(program.standardOutput(), "out\n");
}

} // namespace
