#include "zyl/NewFileWriter.h"

#include "zyl/internal/FileDescriptorBuffer.h"
#include "zyl/internal/IgnoredFileSizeSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zyl {

NewFileWriter::NewFileWriter(std::string fileName)
    : fileName(std::move(fileName))
{}

NewFileWriter::~NewFileWriter()
{
    if (fd != -1) {
        close(fd);
        unlink(fileName.c_str());
    }
}

int NewFileWriter::create()
{
    fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd == -1 ? errno : 0;
}

int NewFileWriter::write(const std::function<void(std::ostream& file)>& writeContents)
{
    if (fd == -1) {
        return EBADF;
    }
    const int error = writeAndClose(writeContents);
    if (error != 0) {
        unlink(fileName.c_str());
    }
    return error;
}

int NewFileWriter::writeAndClose(const std::function<void(std::ostream& file)>& writeContents)
{
    // Over the file-size limit the write then fails with EFBIG, and the
    // partial file goes as after any other failure.
    const IgnoredFileSizeSignal fileSizeSignalIgnored;
    FileDescriptorBuffer buffer(fd);
    std::ostream file(&buffer);
    writeContents(file);
    // A disk that is full may fail only as the last bytes are flushed.
    file.flush();
    int error = 0;
    if (file.fail()) {
        error = buffer.writeError() != 0 ? buffer.writeError() : ENOMEM;
    }
    const int closed = close(fd);
    fd = -1;
    if (closed == -1 && error == 0) {
        error = errno;
    }
    return error;
}

}
