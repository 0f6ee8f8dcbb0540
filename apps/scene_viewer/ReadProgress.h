#ifndef APPS_SCENE_VIEWER_READPROGRESS_H
#define APPS_SCENE_VIEWER_READPROGRESS_H

#include "ProgressThrottle.h"
#include "SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The line on a terminal that shows how far the passes over a scene file
// have got (ReadCount in SceneFile.h): written once they have taken half a
// second, rewritten in place at most four times a second, and taken off
// again with clear() before anything else is written there. On a
// descriptor that is not a terminal it writes nothing at all. One thread.
class ReadProgress {
public:
    // The line names the program and the file as typed; `terminal` is
    // where it goes (standard error).
    ReadProgress(std::string programName, std::string fileName, int terminal);
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;

    void update(ReadPass pass, std::uint64_t done, std::uint64_t size);
    // Blanks the line and puts the cursor back at the start of its row.
    void clear();
    // Text that blanks any line this writes, wherever on its row the cursor
    // is, made beforehand: for a report that must be written without
    // allocating, such as that of a memory shortage. Empty when the
    // descriptor is not a terminal.
    const std::string& clearing() const { return clearing_; }

private:
    int columns() const;
    void write(const std::string& text);

    std::string programName_;
    std::string fileName_;
    int terminal_;
    bool shows_;
    ProgressThrottle throttle_;
    std::string clearing_;
    std::string shown_;
    std::size_t shownColumns_ = 0;
};

#endif
