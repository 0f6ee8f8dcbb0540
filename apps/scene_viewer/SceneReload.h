#ifndef APPS_SCENE_VIEWER_SCENERELOAD_H
#define APPS_SCENE_VIEWER_SCENERELOAD_H

#include "SceneWatch.h"
#include "TrialRead.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CoinMessageRelay;
class GlutExaminerWindow;
class ViewedFiles;

// Shows one of the scene files again whenever it or a file it includes
// changes on disk (--watch), read and screened as the first time
// (readSceneFile), in place of what was shown of it (ViewedFiles::place): the
// other files' parts stay as they are. A read that fails leaves the last good
// scene of the file on screen and says why in one line on standard error. The camera stays where the user has put it;
// while the user has not moved it since the file was last shown, the new file's own view is taken. Each read's includes
// are watched from then on, and only those. A file that is gone is said to be so once, however many changes on the way
// to it are read before it is back. A watch that cannot work says why in one line, and the viewer goes on without it;
// so does a folder that cannot be watched, and the rest of the watch goes on. Coin's reports on each new scene are said
// again (CoinMessageRelay). The window, the files and the relay must outlive it; only the thread of GLUT's main loop
// may use it.
class SceneReload {
public:
    // File `index` of `files`, whose typed name and `programName` head the
    // messages, is opened as `path`; `paths` are those the first read
    // looked at; reading and checking a save may take `readingMegabytes`
    // (ReadingMemoryLimit.h).
    SceneReload(GlutExaminerWindow& window, ViewedFiles& files, std::size_t index, CoinMessageRelay& coinMessages,
                std::string path, std::string programName, const std::vector<std::string>& paths,
                std::uint64_t readingMegabytes);

private:
    void reload();
    static void say(const std::string& line);

    GlutExaminerWindow& window_;
    ViewedFiles& files_;
    const std::size_t index_;
    CoinMessageRelay& coinMessages_;
    const std::string path_;
    const std::string typedName_;
    const std::string programName_;
    const SaveLimits limits_;
    // The last read found no file.
    bool gone_ = false;
    SceneWatch watch_;
};

#endif
