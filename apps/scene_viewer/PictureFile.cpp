/*
 * Writes a picture's bytes into a temporary beside its final name, then moves it there by rename
 * or by hard link, so the name leads either to what it had before or to a fully written picture.
 * The order is write, place, then keep. Two flags record which of the two names this object has
 * made on disk, and discard, which the destructor also runs, undoes just those. The device and
 * inode taken after writing let discard recognise the picture under its final name.
 */
#include "PictureFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// The name of a temporary, short and fixed in length, so that it fits in
// the folder wherever the picture's name fits.
std::string temporaryBase(unsigned int number)
{
    // Process 123 with number 4 gives .scene_viewer-123-4.tmp. Ten digits each for the process and
    // the number make 39 characters and a terminator, within the 48.
    char base[48];
    std::snprintf(base, sizeof base, ".scene_viewer-%ld-%u.tmp", static_cast<long>(getpid()), number);
    return base;
}

// The part of a temporary's name before its number.
std::string temporaryPrefix(pid_t process)
{
    // Must stay in step with the format in temporaryBase, or removeTemporariesOf matches nothing.
    // The closing dash keeps process 12 from matching the files of process 123.
    return ".scene_viewer-" + std::to_string(static_cast<long>(process)) + "-";
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    // refusal has let regular files and symbolic links through before asking, so what is neither
    // folder, device nor FIFO here is a socket.
    return S_ISFIFO(mode) ? "a FIFO" : "a socket";
}

const char* const takenReason = "exists; --force replaces it";

} // namespace

PictureFile::PictureFile(std::string name, bool replace)
    : name(std::move(name))
    , replace(replace)
{}

PictureFile::~PictureFile()
{
    discard();
}

std::string PictureFile::refusal(const std::string& name, bool replace)
{
    struct stat entry {};
    // lstat looks at the entry itself, so a symbolic link that leads nowhere still counts as a
    // name that exists.
    if (lstat(name.c_str(), &entry) != 0) {
        return "";
    }
    if (!replace) {
        return takenReason;
    }
    if (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode)) {
        return "";
    }
    return "is " + kindOf(entry.st_mode) + "; --force replaces only files and symbolic links";
}

void PictureFile::removeTemporariesOf(pid_t process, const std::string& name)
{
    const std::string prefix = temporaryPrefix(process);
    const std::string extension = ".tmp";
    std::filesystem::path folder = std::filesystem::path(name).parent_path();
    // A bare name such as a.png has an empty parent path, which cannot be opened as a folder.
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string base = entry.path().filename().string();
        // The size test comes first because the later comparison subtracts from the size, and it
        // also demands at least one character for the number: for process 123 the prefix has 18
        // characters and the extension 4, so a match has 23 or more.
        if (base.size() <= prefix.size() + extension.size() || base.compare(0, prefix.size(), prefix) != 0
            || base.compare(base.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        const std::string number = base.substr(prefix.size(), base.size() - prefix.size() - extension.size());
        std::error_code notAFile;
        // A name such as .scene_viewer-123-old.tmp passes the tests above but is left alone, as
        // its middle is not all digits.
        if (number.find_first_not_of("0123456789") == std::string::npos && entry.is_regular_file(notAFile)) {
            unlink(entry.path().c_str());
        }
    }
}

std::string PictureFile::makeTemporary(unsigned int& temporaryNumber)
{
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    const unsigned int first = temporaryNumber;
    int error = EEXIST;
    // EEXIST as the starting value lets the first try run. Only a taken name leads to another try;
    // any other error ends the loop. Starting at 5 with every name taken, it tries 5 to 104 and
    // leaves temporaryNumber at 105.
    while (error == EEXIST && temporaryNumber - first < temporaryAttempts) {
        temporary = (folder / temporaryBase(temporaryNumber++)).string();
        writer.emplace(temporary);
        error = writer->create();
    }
    if (error == EEXIST) {
        return "cannot make a temporary file beside it: " + temporaryBase(first) + " to "
            + temporaryBase(temporaryNumber - 1) + " are all taken";
    }
    if (error != 0) {
        return std::strerror(error);
    }
    temporaryMade = true;
    return "";
}

std::string PictureFile::write(const std::function<void(std::ostream& file)>& writeContents,
                               unsigned int& temporaryNumber)
{
    if (!temporaryMade) {
        const std::string reason = makeTemporary(temporaryNumber);
        if (!reason.empty()) {
            return reason;
        }
    }
    const int error = writer->write(writeContents);
    if (error != 0) {
        // The writer has removed it.
        temporaryMade = false;
        return std::strerror(error);
    }
    struct stat written {};
    // If this fails, temporaryMade stays set, so discard still removes the temporary.
    if (lstat(temporary.c_str(), &written) != 0) {
        return std::strerror(errno);
    }
    // Both a rename and a hard link keep the inode, so this pair still identifies the picture once
    // it is under its final name.
    device = written.st_dev;
    inode = written.st_ino;
    return "";
}

std::string PictureFile::place()
{
    if (replace) {
        // The name was checked before the scene was read; it may have
        // become a device or a FIFO since.
        const std::string refused = refusal(name, true);
        if (!refused.empty()) {
            return refused;
        }
        if (std::rename(temporary.c_str(), name.c_str()) != 0) {
            return std::strerror(errno);
        }
        // The rename has taken the temporary's name away, so only the final name is left for
        // discard.
        temporaryMade = false;
        placed = true;
        return "";
    }
    // Unlike a rename, a link never takes a name that exists.
    if (link(temporary.c_str(), name.c_str()) != 0) {
        return errno == EEXIST ? takenReason : std::strerror(errno);
    }
    // Both names lead to the same file from here. If the unlink below fails, both flags are set
    // and discard removes both names.
    placed = true;
    if (unlink(temporary.c_str()) != 0) {
        return std::strerror(errno);
    }
    temporaryMade = false;
    return "";
}

void PictureFile::keep()
{
    placed = false;
}

void PictureFile::discard() noexcept
{
    if (temporaryMade) {
        unlink(temporary.c_str());
        temporaryMade = false;
    }
    if (placed) {
        struct stat entry {};
        if (lstat(name.c_str(), &entry) == 0 && entry.st_dev == device && entry.st_ino == inode) {
            unlink(name.c_str());
        }
        placed = false;
    }
}
