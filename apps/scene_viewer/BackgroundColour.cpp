/*
 * Turns a colour given as text into three channels from 0 to 1. Seven characters starting with '#'
 * are read as hexadecimal; any other text is lower-cased and compared with one table of names. The
 * usage text's list comes from the same table, so a name added there is both accepted and listed.
 */
#include "BackgroundColour.h"

#include <array>
#include <cctype>
#include <charconv>

namespace {

struct Name {
    // Must be in lower case, as the text is lower-cased before the comparison.
    const char* name;
    unsigned int rgb;
};

// The sixteen colours of HTML, grey in both spellings, and the two printers'
// primaries that HTML names otherwise.
constexpr std::array<Name, 20> names = {{
    {"black", 0x000000},  {"grey", 0x808080}, {"gray", 0x808080},   {"silver", 0xc0c0c0},  {"white", 0xffffff},
    {"maroon", 0x800000}, {"red", 0xff0000},  {"purple", 0x800080}, {"fuchsia", 0xff00ff}, {"magenta", 0xff00ff},
    {"green", 0x008000},  {"lime", 0x00ff00}, {"olive", 0x808000},  {"yellow", 0xffff00},  {"navy", 0x000080},
    {"blue", 0x0000ff},   {"teal", 0x008080}, {"aqua", 0x00ffff},   {"cyan", 0x00ffff},    {"orange", 0xffa500},
}};

BackgroundColour fromRgb(unsigned int rgb)
{
    // Orange, 0xffa500, splits into 0xff, 0xa5 and 0x00, giving 1, 165/255 (about 0.65) and 0.
    return {static_cast<float>((rgb >> 16) & 0xffU) / 255.0f, static_cast<float>((rgb >> 8) & 0xffU) / 255.0f,
            static_cast<float>(rgb & 0xffU) / 255.0f};
}

std::string lowerCase(std::string text)
{
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}

std::optional<BackgroundColour> BackgroundColour::read(const std::string& text)
{
    if (text.size() == 7 && text[0] == '#') {
        // Checked digit by digit because from_chars stops quietly at the first bad one: "#12x456"
        // would read as 0x12. Six digits fit an unsigned int, so its result needs no check.
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
                return std::nullopt;
            }
        }
        unsigned int rgb = 0;
        std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
        return fromRgb(rgb);
    }
    const std::string wanted = lowerCase(text);
    for (const Name& name : names) {
        if (wanted == name.name) {
            return fromRgb(name.rgb);
        }
    }
    return std::nullopt;
}

std::string BackgroundColour::namedColours()
{
    std::string list;
    for (const Name& name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name.name);
    }
    return list;
}
