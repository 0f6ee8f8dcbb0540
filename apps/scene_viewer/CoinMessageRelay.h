#ifndef APPS_SCENE_VIEWER_COINMESSAGERELAY_H
#define APPS_SCENE_VIEWER_COINMESSAGERELAY_H

#include "CoinErrorHandlers.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Says Coin's reports outside the reading of a file (where a
// CoinMessageCatch takes them): those of drawing the scene, frame after
// frame, of writing its pictures and of counting it for its summary line.
// Each reaches `terminal` as one line, "PROGRAM: FILE: REPORT", folded
// (coinMessageLine) and escaped (sceneFileMessage), and only the first of its
// kind (coinMessageKind) for each scene shown: Coin posts a draw warning
// again at every frame and its UTF-8 warning for every string it lays out,
// so one line per report would flood the terminal, while the first report
// alone would hide a second fault of another kind. Made once by the program,
// after Inventor is initialised, for as long as it draws; one thread, that of
// GLUT's main loop.
class CoinMessageRelay {
public:
    // The lines are headed by `programName` and `fileName`, the scene file
    // as typed.
    CoinMessageRelay(std::string programName, std::string fileName, std::FILE* terminal);

    // Says each kind once more, from now on: for a new scene of the file.
    void forgetSaid() { said_.clear(); }
    // Says no report of Coin's that contains `text`, from now on: one that
    // tells of nothing wrong with the scene or the pictures.
    void leaveOut(std::string text) { leftOut_.push_back(std::move(text)); }

private:
    static void say(const SoError* error, void* data);

    std::string programName_;
    std::string fileName_;
    std::FILE* terminal_;
    std::set<std::string> said_;
    std::vector<std::string> leftOut_;
    // Last, so that it is made once the rest is ready for a report.
    CoinErrorHandlers handlers_;
};

#endif
