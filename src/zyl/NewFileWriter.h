#ifndef ZYL_NEWFILEWRITER_H
#define ZYL_NEWFILEWRITER_H

#include "glutwin/Export.h"

#include <functional>
#include <ostream>
#include <string>

namespace zyl {

// One file that did not exist before: create makes it, write fills it and
// closes it. A file that this writer created and could not fill entirely is
// removed again, also when the writer is destroyed before write, so that no
// partial file passes for a whole one. Each step gives 0 on success, otherwise
// the errno of the failure.
class GLUTWIN_EXPORT NewFileWriter {
public:
    explicit NewFileWriter(std::string fileName);
    ~NewFileWriter();
    NewFileWriter(const NewFileWriter&) = delete;
    NewFileWriter& operator=(const NewFileWriter&) = delete;

    // Creates the file for writing. Every existing name is refused with
    // EEXIST, a symbolic link included, even one that leads nowhere.
    int create();
    // Hands a binary stream on the created file to writeContents, then
    // flushes and closes the file. A stream that writeContents failed while
    // every write succeeded gives ENOMEM: the PPM and PGM writers fail so
    // only when their row cannot be allocated. Without a created file it
    // gives EBADF and leaves the name alone. A file that would grow beyond
    // the process's file-size limit gives EFBIG, not SIGXFSZ.
    int write(const std::function<void(std::ostream& file)>& writeContents);

private:
    // write without the removal on failure; closes fd.
    int writeAndClose(const std::function<void(std::ostream& file)>& writeContents);

    std::string fileName;
    // The created file's descriptor; -1 before create and after write.
    int fd = -1;
};

}

#endif
