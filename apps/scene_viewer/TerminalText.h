#ifndef APPS_SCENE_VIEWER_TERMINALTEXT_H
#define APPS_SCENE_VIEWER_TERMINALTEXT_H

#include <string>

// `text` with every control character written as a C escape (\n, \t,
// \033, \177, ...; a C1 control in UTF-8 as its two bytes) and a backslash
// doubled, so that a file name or a quoted token from a downloaded file
// prints as one line and cannot move the cursor, clear the screen or retitle
// the terminal. Printable UTF-8 stays as it is.
std::string escapedForTerminal(const std::string& text);

#endif
