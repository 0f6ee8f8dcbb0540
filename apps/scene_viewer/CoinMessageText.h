#ifndef APPS_SCENE_VIEWER_COINMESSAGETEXT_H
#define APPS_SCENE_VIEWER_COINMESSAGETEXT_H

#include <cstddef>
#include <functional>
#include <string>

class SoError;

// The most of a report of Coin's that a line keeps, in bytes: Coin quotes a
// file's text whole (its UTF-8 warning quotes the string it could not
// decode, megabytes of it if the file says so).
constexpr std::size_t longestCoinMessage = 500;

// `report`, the text of one of Coin's reports, on one line: a read error
// ("Coin read error: WHAT\n\tOccurred at line N in FILE") as "line N: WHAT",
// "position N: WHAT" or "line N of NAME: WHAT", where NAME is what
// `fileNameOf` gives for FILE (empty leaves the file unnamed); any other
// report as Coin wrote it. A /dev/fd name that the viewer put into a node in
// place of a file's name is given back that name (NodeFileOpen.h). Every
// run of white space that holds a line break or a tab becomes one space,
// and a report longer than longestCoinMessage is cut there, at the start of
// a UTF-8 character, and ends in "...". The control characters that remain
// are left for escapedForTerminal.
std::string coinMessageLine(const std::string& report,
                            const std::function<std::string(const std::string&)>& fileNameOf);

// What makes two reports the same for a reader who has seen one of them:
// their kind of report and, for Coin's debug errors, warnings and notes, the
// severity and the function of Coin's that posted them ("DebugError Coin
// warning in SoQuadMesh::GLRender()"). So a report that quotes the file
// differently each time (each string it cannot decode) is still one kind,
// and the kinds are as many as Coin has places that post, however large the
// file.
std::string coinMessageKind(const SoError& error);

#endif
