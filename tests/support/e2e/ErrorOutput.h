#ifndef TESTS_SUPPORT_E2E_ERROROUTPUT_H
#define TESTS_SUPPORT_E2E_ERROROUTPUT_H

#include <string>

// Reading what a program wrote on its standard error stream. Plain functions
// of text; any thread.
namespace e2e {

// How often `line` (without its end of line) is a whole line of `text`.
int countLines(const std::string& text, const std::string& line);

// The lines of `text` that neither Coin wrote (its reports start with
// "Coin " and go on in lines that start with a tab) nor are `ownLine`,
// one per line; empty when there are none.
std::string linesNotFromInventor(const std::string& text, const std::string& ownLine = "");

// The lines of `text` that the GL error report writes, one per line; empty
// when there are none. A report line starts with the path of the source file
// that checked, a colon, the line number and a space:
// "src/zyl/viewport.cpp:38 invalid value".
std::string glErrorLines(const std::string& text);

} // namespace e2e

#endif
