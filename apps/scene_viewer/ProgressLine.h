#ifndef APPS_SCENE_VIEWER_PROGRESSLINE_H
#define APPS_SCENE_VIEWER_PROGRESSLINE_H

#include "SceneFile.h"

#include <cstdint>
#include <string>

// The line that shows how far `pass` has got through the file typed as
// `fileName`: "PROGRAM: FILE: reading 7.1 of 14.0 MB (51 %)", in kB, MB or
// GB by the file's size, both amounts and the percent rounded down, so that
// 100 % means done. The names are escaped as every message's are. The line
// is kept narrower than `columns` (a terminal's width): it is rewritten in
// place with a carriage return, which goes back only to the start of the
// row it ends on. What does not fit is the start of the file's name, then
// both names.
std::string progressLine(const std::string& programName, const std::string& fileName, ReadPass pass, std::uint64_t done,
                         std::uint64_t size, int columns);

// The columns that `text` takes on a terminal: one for each character of
// UTF-8 (wide characters such as CJK take two, and are counted as one).
std::size_t terminalColumns(const std::string& text);

#endif
