/*
 * Checks how coinMessageLine folds a report of Coin's onto one line and cuts it to
 * longestCoinMessage bytes. Each row of the table holds a report and the line it must become, and
 * one parameterised test runs all rows with the same function for naming files. Rows about the
 * length are built from the constant, so they still hold when it changes.
 */
#include "CoinMessageText.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct MessageCase : e2e::NamedRow {
    std::string report;
    std::string line;
};

std::string repeated(char c, std::size_t times)
{
    return std::string(times, c);
}

// "é" in UTF-8: two bytes.
const std::string twoByteCharacter = "\xc3\xa9";

// A read error loses its prefix, and the place moves from the end to the front. The cut counts
// bytes but keeps characters whole: with a limit of N, N-1 letters and a two-byte character would
// end at N+1, so the line stops after N-1 bytes. The three dots come on top of the limit.
const MessageCase messageCases[] = {
    {"read_error_at_a_line",
     "Coin read error: Unknown field \"di\" in \"Material\"\n\tOccurred at line 3 in /dev/fd/3\n",
     "line 3: Unknown field \"di\" in \"Material\""},
    {"read_error_in_an_included_file",
     "Coin read error: Expected '{'; got EOF\n\tOccurred at line 2 in /tmp/x/part.iv\n",
     "line 2 of part.iv: Expected '{'; got EOF"},
    {"read_error_in_a_binary_file",
     "Coin read error: Premature end of file\n\tOccurred at position 0 in binary file /dev/fd/3\n",
     "position 0: Premature end of file"},
    {"paragraphs_and_lines", "Coin info in f(): first.\n\nTo disable it, set the\nvariable X=1 and re-run.\n",
     "Coin info in f(): first. To disable it, set the variable X=1 and re-run."},
    {"tabs_and_returns", "a\t\tb\r\nc", "a b c"},
    {"spaces_around_a_break", "a \n b", "a b"},
    {"break_at_the_start", "\n\tabc", "abc"},
    {"spaces_without_a_break_kept", "a  b", "a  b"},
    // Escaped where the line is written (sceneFileMessage).
    {"controls_left_for_the_escaping", "string \"\033[2J\a\x9b\"", "string \"\033[2J\a\x9b\""},
    {"as_long_as_kept", repeated('x', longestCoinMessage), repeated('x', longestCoinMessage)},
    {"longer_cut", repeated('x', longestCoinMessage + 1), repeated('x', longestCoinMessage) + "..."},
    {"cut_before_a_character_it_would_split", repeated('x', longestCoinMessage - 1) + twoByteCharacter + "tail",
     repeated('x', longestCoinMessage - 1) + "..."},
    {"cut_after_a_character_that_fits", repeated('x', longestCoinMessage - 2) + twoByteCharacter + "tail",
     repeated('x', longestCoinMessage - 2) + twoByteCharacter + "..."},
    // Folded first, so the spaces that a break leaves are what counts.
    {"cut_after_folding", "a\n\n\n\n" + repeated('x', longestCoinMessage - 2),
     "a " + repeated('x', longestCoinMessage - 2)},
};

class CoinMessageTextLine : public testing::TestWithParam<MessageCase> {};

TEST_P(CoinMessageTextLine, FoldsTheReportOntoOneLine)
{
    const auto fileNameOf = [](const std::string& coinName) {
        return coinName == "/tmp/x/part.iv" ? std::string("part.iv") : std::string();
    };
    EXPECT_EQ(coinMessageLine(GetParam().report, fileNameOf), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, CoinMessageTextLine, testing::ValuesIn(messageCases), e2e::RowName());

} // namespace
