/*
 * Builds the progress line and fits it to the terminal's width. It tries the full line first, then
 * one with the file's name cut at its start, then the bare step text. Widths are counted in UTF-8
 * characters rather than bytes, and the same test for continuation bytes serves both the counting
 * and the cutting.
 */
#include "ProgressLine.h"

#include "TerminalText.h"

#include <algorithm>

namespace {

// Bytes of the form 10xxxxxx follow a lead byte: "é" is C3 A9, and A9 is the one skipped.
bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// `text` without its first characters, so that "..." and the rest take
// `columns`.
std::string endOf(const std::string& text, std::size_t columns)
{
    std::size_t from = text.size();
    // Starts at 3 for the dots and stops on a lead byte, so no character is split. With 8 columns
    // "scene.wrl" becomes "...e.wrl".
    for (std::size_t kept = 3; kept < columns && from > 0;) {
        --from;
        if (!continuesCharacter(text[from])) {
            ++kept;
        }
    }
    return "..." + text.substr(from);
}

std::string amount(std::uint64_t done, std::uint64_t size)
{
    struct Unit {
        std::uint64_t bytes;
        const char* name;
    };
    constexpr Unit kilo{1000, "kB"}, mega{1000000, "MB"}, giga{1000000000, "GB"};
    // The size picks the unit for both amounts, so 500000 of 14000000 bytes reads "0.5 of 14.0
    // MB".
    const Unit unit = size < mega.bytes ? kilo : size < giga.bytes ? mega : giga;
    const auto tenths = [&unit](std::uint64_t bytes) {
        // Whole tenths by integer division, which rounds down: 7190000 bytes in MB give 71, shown
        // as "7.1".
        const std::uint64_t count = bytes / (unit.bytes / 10);
        return std::to_string(count / 10) + "." + std::to_string(count % 10);
    };
    // An empty file counts as done, which also avoids dividing by zero.
    const std::uint64_t percent = size == 0 ? 100 : done * 100 / size;
    return tenths(done) + " of " + tenths(size) + " " + unit.name + " (" + std::to_string(percent) + " %)";
}

} // namespace

std::string progressLine(const std::string& programName, const std::string& fileName, ReadPass pass, std::uint64_t done,
                         std::uint64_t size, int columns)
{
    // Keeps the percent at 100 or below if more was counted than the size given.
    done = std::min(done, size);
    const std::string step = std::string(pass == ReadPass::checking ? "checking " : "reading ") + amount(done, size);
    // Columns left free, for the cursor that stays after the line: a line as
    // wide as the terminal would wrap at the next character.
    const std::size_t room = static_cast<std::size_t>(std::max(columns, 2) - 1);
    const std::string program = escapedForTerminal(programName) + ": ";
    const std::string file = escapedForTerminal(fileName);
    const std::string full = program + file + ": " + step;
    if (terminalColumns(full) <= room) {
        return full;
    }
    const std::size_t around = terminalColumns(program + ": " + step);
    constexpr std::size_t shortestName = 4;
    // Four columns hold the dots and one character of the name; with less room both names go.
    if (around + shortestName <= room) {
        return program + endOf(file, room - around) + ": " + step;
    }
    // The step text is plain ASCII, so cutting by bytes cuts by columns.
    return step.substr(0, room);
}

std::size_t terminalColumns(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}
