#ifndef TESTS_HARDENING_ERROROUTPUT_H
#define TESTS_HARDENING_ERROROUTPUT_H

#include <string>

// Reading what a program wrote on its standard error stream.

// How often `line` (without its end of line) is a whole line of `text`.
int countLines(const std::string& text, const std::string& line);

// The lines of `text` that neither Coin wrote (its reports start with
// "Coin " and go on in lines that start with a tab) nor are `ownLine`,
// one per line; empty when there are none.
std::string linesNotFromInventor(const std::string& text, const std::string& ownLine = "");

// The lines of `text` that the viewport's GL error report writes, one per
// line; empty when there are none.
std::string glErrorLines(const std::string& text);

#endif
