#ifndef APPS_SCENE_VIEWER_PICTUREFILE_H
#define APPS_SCENE_VIEWER_PICTUREFILE_H

#include <zyl/internal/NewFileWriter.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

// One picture file, written as the window's captures are: a new file, never
// through a name that exists (a symbolic link included). One that replaces
// is written as a new file of its own in the same folder and then renamed
// over the name, so that the old file, or the file a link there leads to, is
// never written into, and a failed write leaves the old one as it was. A
// file that cannot be written entirely is removed. Each step gives 0 on
// success, otherwise the errno of the failure. One thread.
class PictureFile {
public:
    PictureFile(const std::string& name, bool replace);

    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Makes the new file: EEXIST for a name that is taken when the file does
    // not replace.
    int create();
    // Writes the contents into the created file and closes it; then renames
    // it over the name when it replaces.
    int write(const std::function<void(std::ostream& file)>& writeContents);

private:
    std::string name;
    bool replace;
    // The name of the file being written: `name`, or the new file that
    // replaces it.
    std::string written;
    std::optional<zyl::NewFileWriter> writer;
};

#endif
