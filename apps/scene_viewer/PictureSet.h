#ifndef APPS_SCENE_VIEWER_PICTURESET_H
#define APPS_SCENE_VIEWER_PICTURESET_H

#include "PictureFile.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The pictures of one run, all of them written or none: each picture is
// written into a temporary of its own first (see PictureFile), and only once
// every one is there are they put in place under their names; when one of
// them cannot be, those put in place before it are taken away again. Pictures
// that replace are put in place only once every name is found to be one they
// may replace, so that a name that has changed meanwhile costs no old
// picture. Whatever a run leaves, temporaries included, is removed when the
// set goes, and when a memory shortage ends the process (see
// MemoryShortage.h) while the set is there. One set at a time; one thread.
class PictureSet {
public:
    // A picture's name and why it failed; an empty reason for none.
    struct Failure {
        std::string name;
        std::string reason;
    };

    PictureSet(const std::vector<std::string>& names, bool replace);
    ~PictureSet();

    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // Makes every picture's temporary, open for writing, so that nothing
    // needs to be created once the pictures are drawn (under the system
    // call filter, ReadingConfinement.h). Raises the soft limit of open
    // files to the hard one when a turntable needs more.
    Failure makeTemporaries();
    // Writes the picture of names[step] into its temporary (made first
    // unless makeTemporaries made it): an empty string, or why it failed.
    std::string write(std::size_t step, const std::function<void(std::ostream& file)>& writeContents);
    // Removes the temporaries that `process`, a viewer that has ended
    // without removing them (a crash), made beside `names`.
    static void removeTemporariesOf(pid_t process, const std::vector<std::string>& names);
    // Once every picture is written: puts them all in place and keeps them,
    // or none.
    Failure place();

private:
    // For the memory shortage, which calls it with the set.
    static void discard(void* set) noexcept;

    bool replace;
    // Never grows after construction: the shortage's clean-up walks it.
    std::deque<PictureFile> files;
    unsigned int temporaryNumber = 0;
};

#endif
