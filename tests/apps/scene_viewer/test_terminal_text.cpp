/*
 * Passes each table row's text to escapedForTerminal and compares the whole result with the string
 * expected, covering both what must be escaped and the UTF-8 that must stay as it is.
 */
#include "TerminalText.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase : e2e::NamedRow {
    std::string text;
    std::string shown;
};

// A backslash is doubled so that a typed \n cannot pass for a newline's escape. The nul row gives
// its length, 3, or the string would end at the zero byte.
const EscapeCase escapeCases[] = {
    {"plain", "models/car.iv", "models/car.iv"},
    {"newline", "bad\nname.iv", "bad\\nname.iv"},
    {"tab_and_return", "a\tb\rc", "a\\tb\\rc"},
    {"clear_screen", "\033[2J", "\\033[2J"},
    {"bell_and_delete", std::string("\a\x7f"), "\\007\\177"},
    {"nul", std::string("a\0b", 3), "a\\000b"},
    {"backslash", "a\\n", "a\\\\n"},
    {"utf8_kept", "mod\xc3\xa8le \xe2\x9c\x93.iv", "mod\xc3\xa8le \xe2\x9c\x93.iv"},
    // U+009B, the one-byte CSI of terminals that obey C1 controls.
    {"c1_control_in_utf8",
     "\xc2\x9b"
     "2J",
     "\\302\\2332J"},
    {"no_break_space_kept", "\xc2\xa0", "\xc2\xa0"},
    {"lone_lead_byte_at_end", "\xc2", "\xc2"},
};

class TerminalTextEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalTextEscape, ShowsControlCharactersAsEscapes)
{
    EXPECT_EQ(escapedForTerminal(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, TerminalTextEscape, testing::ValuesIn(escapeCases), e2e::RowName());

} // namespace
