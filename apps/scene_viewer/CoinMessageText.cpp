/*
 * Reduces a report of Coin's to one line of bounded length, and derives the key by which repeats
 * are recognised. For a line, file names are put back first, then a read error's position moves
 * from the end to the front, and the text is folded. Shortening comes last, so the limit covers
 * the position too.
 */
#include "CoinMessageText.h"

#include "NodeFileOpen.h"

#include <Inventor/errors/SoDebugError.h>

#include <cstdio>

namespace {

bool breaksLine(char c)
{
    return c == '\n' || c == '\t' || c == '\r';
}

// Coin lays its longer reports out in lines and paragraphs.
std::string folded(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (!breaksLine(text[at])) {
            out += text[at++];
            continue;
        }
        // Spaces copied before the break belong to its run: "bad  \n\tnode" loses both, skips the
        // break and the tab, and becomes "bad node". Runs of spaces alone stay as they are.
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        while (at < text.size() && (breaksLine(text[at]) || text[at] == ' ')) {
            ++at;
        }
        if (!out.empty()) {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string shortened(std::string text)
{
    if (text.size() <= longestCoinMessage) {
        return text;
    }
    // text[cut] is the first byte to go. If a three-byte character fills bytes 499 to 501, byte
    // 500 is a continuation byte, so the cut moves back to 499 and the character goes whole.
    std::size_t cut = longestCoinMessage;
    // Back to the start of the character, but no further than a character
    // is long: past that the bytes are not UTF-8 and are escaped one by one.
    for (int back = 0; back < 3 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80; ++back) {
        --cut;
    }
    text.erase(cut);
    return text + "...";
}

} // namespace

std::string coinMessageLine(const std::string& report, const std::function<std::string(const std::string&)>& fileNameOf)
{
    std::string what = withNodeFileNames(report);
    const std::string prefix = "Coin read error: ";
    if (what.compare(0, prefix.size(), prefix) == 0) {
        what.erase(0, prefix.size());
    }
    std::string where;
    const std::string::size_type occurred = what.find("Occurred at ");
    if (occurred != std::string::npos) {
        char unit[16] = "";
        long number = 0;
        // The width 15 leaves room in unit for the terminating null.
        if (std::sscanf(what.c_str() + occurred, "Occurred at %15s %ld", unit, &number) == 2) {
            where = std::string(unit) + " " + std::to_string(number);
            // Searched from the position onwards, so that an " in " within the message itself is
            // not taken for the file's.
            const std::string::size_type in = what.find(" in ", occurred);
            const std::string file = in == std::string::npos ? "" : fileNameOf(folded(what.substr(in + 4)));
            where += (file.empty() ? "" : " of " + file) + ": ";
        }
        // Removed even when no position could be read from it; the line then starts with the
        // message.
        what.erase(occurred);
    }
    return shortened(where + folded(what));
}

std::string coinMessageKind(const SoError& error)
{
    const std::string type = error.getTypeId().getName().getString();
    if (!error.isOfType(SoDebugError::getClassTypeId())) {
        return type;
    }
    const std::string report = error.getDebugString().getString();
    // The "::" in a function's name does not end the key, as no space follows it. Without any ": "
    // the whole report is the key.
    return type + " " + report.substr(0, report.find(": "));
}
