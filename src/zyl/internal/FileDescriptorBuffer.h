#ifndef ZYL_INTERNAL_FILEDESCRIPTORBUFFER_H
#define ZYL_INTERNAL_FILEDESCRIPTORBUFFER_H

#include <memory>
#include <streambuf>

namespace zyl {

// An output stream buffer that writes to a file descriptor with write(2),
// through a put area large enough that writing a pixel at a time costs no
// system call per pixel. The descriptor stays open: its owner flushes the
// stream and then closes it, as nothing is written on destruction. After the
// first failed write every further write fails, and the stream sees it.
class FileDescriptorBuffer : public std::streambuf {
public:
    explicit FileDescriptorBuffer(int fd);
    FileDescriptorBuffer(const FileDescriptorBuffer&) = delete;
    FileDescriptorBuffer& operator=(const FileDescriptorBuffer&) = delete;

    // The errno of the first write that failed; 0 while none has.
    int writeError() const { return firstError; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Hands the put area to the file and empties it: false when a write
    // fails, now or before.
    bool drain();

    int descriptor;
    int firstError = 0;
    std::unique_ptr<char[]> buffer;
};

}

#endif
