#ifndef APPS_SCENE_VIEWER_PICTUREFILE_H
#define APPS_SCENE_VIEWER_PICTUREFILE_H

#include <zyl/NewFileWriter.h>

#include <sys/types.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

// One picture file, written as the window's captures are, never through a
// name that exists (a symbolic link included): first into a new temporary
// file of its own in the folder of its name, which is then put in place
// under the name. One that does not replace is linked to its name, so that
// a name taken meanwhile stays as it is; one that replaces is renamed over
// the name, which it does only to a file or a symbolic link (the link
// itself, never the file it leads to), so that nothing the name has is ever
// written into. Each step gives an empty string on success, otherwise the
// reason it failed, for a line that names the picture. What the picture
// still holds (the temporary, and the file it put in place unless kept) is
// removed when it goes. One thread.
class PictureFile {
public:
    // How many names of temporaries one picture tries before giving up.
    static constexpr unsigned int temporaryAttempts = 100;

    PictureFile(std::string name, bool replace);
    ~PictureFile();

    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    const std::string& fileName() const { return name; }

    // Why a picture cannot have `name`, or empty when it can: a name that
    // exists when it does not replace, the name of something other than a
    // file or a symbolic link (a folder, a device, a FIFO, a socket) when it
    // does.
    static std::string refusal(const std::string& name, bool replace);

    // Writes the contents into a new temporary file beside the name, the
    // first of ".scene_viewer-PID-N.tmp" that is free, from N =
    // `temporaryNumber` on; leaves `temporaryNumber` past the last N tried,
    // so that the next picture of a run starts there. A temporary that cannot
    // be written entirely is removed.
    std::string write(const std::function<void(std::ostream& file)>& writeContents, unsigned int& temporaryNumber);
    // After a write that succeeded: gives the picture its name, checking
    // again right before a rename that the name is one it may replace.
    std::string place();
    // Leaves the picture under its name for good.
    void keep();
    // Removes the temporary, and the picture it put in place unless kept
    // (only while the name is still that picture's). Allocates no memory, so
    // that a memory shortage can call it.
    void discard() noexcept;

private:
    std::string name;
    bool replace;
    std::string temporary;
    std::optional<zyl::NewFileWriter> writer;
    // Set right after each system call that changes them, so that discard
    // removes exactly what exists, whenever it is called.
    bool temporaryMade = false;
    bool placed = false;
    // The written picture's file.
    dev_t device = 0;
    ino_t inode = 0;
};

#endif
