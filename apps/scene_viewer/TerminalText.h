#ifndef APPS_SCENE_VIEWER_TERMINALTEXT_H
#define APPS_SCENE_VIEWER_TERMINALTEXT_H

#include <string>

// `text` as it may reach a terminal: every C0 control and DEL written as a C
// escape (\n, \t, \r, else octal: \033, \177), a C1 control in UTF-8 (U+0080
// to U+009F) as its two bytes in octal, every byte that is not part of valid
// UTF-8 (a raw C1 byte such as 0x9B, a truncated sequence, an overlong one, a
// surrogate, a code point past U+10FFFF) as \xNN, and a backslash doubled.
// So a file name, a quoted token or one of Coin's messages quoting a
// downloaded file prints as one line and cannot move the cursor, clear the
// screen or retitle the terminal, and bytes that a terminal would decode in
// its own way show as what they are. Valid printable UTF-8 stays as it is.
std::string escapedForTerminal(const std::string& text);

// Whether `text` is well-formed UTF-8, as escapedForTerminal tells it.
bool isUtf8(const std::string& text);

#endif
