/*
 * Copies the text byte by byte, replacing control bytes and backslashes with escapes and passing
 * the rest through.
 */
#include "TerminalText.h"

#include <cstdio>

namespace {

void appendOctal(std::string& out, unsigned char byte)
{
    // A backslash, three octal digits and the closing null fill the five bytes exactly.
    char octal[5];
    std::snprintf(octal, sizeof octal, "\\%03o", byte);
    out += octal;
}

// U+0080 to U+009F, written in UTF-8: C1 controls such as CSI (U+009B),
// which some terminals obey like ESC [.
bool isC1Control(const std::string& text, std::size_t at)
{
    // The length is tested before the second byte is read, so a lone 0xc2 at the end is no match.
    return static_cast<unsigned char>(text[at]) == 0xc2 && at + 1 < text.size()
        && static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9f;
}

} // namespace

std::string escapedForTerminal(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        switch (byte) {
        case '\\': escaped += "\\\\"; continue;
        case '\n': escaped += "\\n"; continue;
        case '\t': escaped += "\\t"; continue;
        case '\r': escaped += "\\r"; continue;
        default: break;
        }
        if (byte < 0x20 || byte == 0x7f) {
            appendOctal(escaped, byte);
        } else if (isC1Control(text, at)) {
            appendOctal(escaped, byte);
            // The increment consumes the second byte too, so the loop does not meet it again:
            // U+009B becomes \302\233.
            appendOctal(escaped, static_cast<unsigned char>(text[++at]));
        } else {
            escaped += text[at];
        }
    }
    return escaped;
}
