/*
 * Writes any bytes as text that a terminal prints literally, and tells whether bytes are
 * well-formed UTF-8. Both walks go by index: a byte below 0x80 is dealt with on its own, and any
 * other goes to sequenceAt, whose result is the step forward, or 0 for a byte that starts no valid
 * sequence. Since both rest on that one decoder, they agree on what is valid.
 */
#include "TerminalText.h"

#include <cstdio>

namespace {

void appendOctal(std::string& out, unsigned char byte)
{
    // A backslash, three digits and the closing null; three octal digits hold any byte, up to
    // \377.
    char octal[5];
    std::snprintf(octal, sizeof octal, "\\%03o", byte);
    out += octal;
}

void appendHex(std::string& out, unsigned char byte)
{
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

unsigned char byteAt(const std::string& text, std::size_t at)
{
    // Plain char may be signed: 0x9b would then be -101 and pass for a byte below 0x80.
    return static_cast<unsigned char>(text[at]);
}

bool within(unsigned char byte, unsigned char lowest, unsigned char highest)
{
    return byte >= lowest && byte <= highest;
}

// The length of the well-formed UTF-8 sequence of two bytes or more that
// starts at `at`, or 0. The ranges of the second byte are those that keep
// out overlong forms (after E0 and F0), surrogates (after ED) and code
// points past U+10FFFF (after F4).
std::size_t sequenceAt(const std::string& text, std::size_t at)
{
    const unsigned char lead = byteAt(text, at);
    std::size_t length = 0;
    unsigned char secondLowest = 0x80;
    unsigned char secondHighest = 0xbf;
    if (within(lead, 0xc2, 0xdf)) {
        length = 2;
    } else if (within(lead, 0xe0, 0xef)) {
        length = 3;
        secondLowest = lead == 0xe0 ? 0xa0 : 0x80;
        secondHighest = lead == 0xed ? 0x9f : 0xbf;
    } else if (within(lead, 0xf0, 0xf4)) {
        length = 4;
        secondLowest = lead == 0xf0 ? 0x90 : 0x80;
        secondHighest = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (text.size() - at < length || !within(byteAt(text, at + 1), secondLowest, secondHighest)) {
        return 0;
    }
    for (std::size_t next = 2; next < length; ++next) {
        if (!within(byteAt(text, at + next), 0x80, 0xbf)) {
            return 0;
        }
    }
    return length;
}

// U+0080 to U+009F: C1 controls such as CSI (U+009B), which some terminals
// obey like ESC [.
bool isC1Control(const std::string& text, std::size_t at)
{
    // Call only where sequenceAt gave a length: that proves the second byte exists and is at least
    // 0x80.
    return byteAt(text, at) == 0xc2 && byteAt(text, at + 1) <= 0x9f;
}

} // namespace

std::string escapedForTerminal(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = byteAt(text, at);
        if (byte < 0x80) {
            switch (byte) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    appendOctal(escaped, byte);
                } else {
                    escaped += text[at];
                }
            }
            ++at;
            continue;
        }
        const std::size_t length = sequenceAt(text, at);
        if (length == 0) {
            // Only this byte is passed over and the next is judged afresh: E2 82 41 becomes
            // \xe2\x82A, so the A is kept.
            appendHex(escaped, byte);
            ++at;
        } else if (isC1Control(text, at)) {
            appendOctal(escaped, byte);
            appendOctal(escaped, byteAt(text, at + 1));
            at += length;
        } else {
            escaped.append(text, at, length);
            at += length;
        }
    }
    return escaped;
}

bool isUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (byteAt(text, at) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceAt(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}
