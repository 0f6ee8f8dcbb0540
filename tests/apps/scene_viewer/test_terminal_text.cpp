/*
 * Checks, row by row, how escapedForTerminal turns a string of raw bytes into text that a terminal
 * can print without obeying it. Printable ASCII and well-formed UTF-8 come back unchanged, control
 * characters become a letter escape or octal, and bytes that form no valid UTF-8 become hex. Each
 * table row pairs an input with its exact output, and one parameterized test compares the two.
 */
#include "TerminalText.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase : e2e::NamedRow {
    // A std::string rather than a char pointer, so that the nul row can hold a zero byte; that row
    // passes its length, 3, because the text would otherwise end at the zero.
    std::string text;
    std::string shown;
};

// The two notations tell the cases apart: U+009B, validly encoded as c2 9b, gives octal \302\233,
// while a bare 9b gives hex \x9b. Overlong e0 82 9b would also decode to U+009B, but it is
// malformed, so its three bytes appear in hex. Some literals are split because a hex escape takes
// in every hex digit after it.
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
    {"c1_control_lowest_in_utf8", "\xc2\x80", "\\302\\200"},
    {"c1_control_highest_in_utf8", "\xc2\x9f", "\\302\\237"},
    // The same controls as single bytes, which terminals in an 8-bit mode obey.
    {"c1_csi_raw",
     "\x9b"
     "2J",
     "\\x9b2J"},
    {"c1_lowest_raw", "\x80", "\\x80"},
    {"c1_highest_raw", "\x9f", "\\x9f"},
    {"lone_continuation_byte",
     "a\xa9"
     "b",
     "a\\xa9b"},
    {"latin1_byte", "caf\xe9.iv", "caf\\xe9.iv"},
    {"byte_ff", "\xff", "\\xff"},
    {"lone_lead_byte_at_end", "\xc2", "\\xc2"},
    {"truncated_three_byte_at_end", "\xe2\x9c", "\\xe2\\x9c"},
    {"truncated_three_byte_before_ascii",
     "\xe2\x9c"
     "x",
     "\\xe2\\x9cx"},
    {"truncated_four_byte",
     "\xf0\x9f\x99"
     "x",
     "\\xf0\\x9f\\x99x"},
    // The escape that ends a broken sequence is still escaped.
    {"sequence_broken_by_escape", "\xe2\033[2J", "\\xe2\\033[2J"},
    {"sequence_broken_by_c1_in_utf8", "\xe2\xc2\x9b", "\\xe2\\302\\233"},
    {"overlong_two_byte_slash", "\xc0\xaf", "\\xc0\\xaf"},
    {"overlong_two_byte_nul", "\xc0\x80", "\\xc0\\x80"},
    {"overlong_two_byte_highest", "\xc1\xbf", "\\xc1\\xbf"},
    {"overlong_three_byte", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
    {"overlong_three_byte_c1", "\xe0\x82\x9b", "\\xe0\\x82\\x9b"},
    {"overlong_four_byte", "\xf0\x80\x80\xaf", "\\xf0\\x80\\x80\\xaf"},
    {"three_byte_lowest_kept", "\xe0\xa0\x80", "\xe0\xa0\x80"},
    {"four_byte_lowest_kept", "\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
    {"surrogate_lowest", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"surrogate_highest", "\xed\xbf\xbf", "\\xed\\xbf\\xbf"},
    {"below_surrogates_kept", "\xed\x9f\xbf", "\xed\x9f\xbf"},
    {"above_surrogates_kept", "\xee\x80\x80", "\xee\x80\x80"},
    {"highest_code_point_kept", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    {"past_highest_code_point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"lead_byte_f5", "\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
    {"emoji_kept", "\xf0\x9f\x99\x82", "\xf0\x9f\x99\x82"},
};

class TerminalTextEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalTextEscape, ShowsControlCharactersAsEscapes)
{
    EXPECT_EQ(escapedForTerminal(GetParam().text), GetParam().shown);
}

// Each row runs as its own test, and gtest requires the names from e2e::RowName to be unique.
INSTANTIATE_TEST_SUITE_P(Table, TerminalTextEscape, testing::ValuesIn(escapeCases), e2e::RowName());

} // namespace
