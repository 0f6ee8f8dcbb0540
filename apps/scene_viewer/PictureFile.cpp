#include "PictureFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// A name in the folder of `name` for the new file that replaces it. Short
// and fixed in length, so that it fits wherever `name` fits.
std::string replacementName(const std::string& name, unsigned int attempt)
{
    char base[48];
    std::snprintf(base, sizeof base, ".scene_viewer-%ld-%u.tmp", static_cast<long>(getpid()), attempt);
    return (std::filesystem::path(name).parent_path() / base).string();
}

// How many names of replacement files are tried before giving up.
constexpr unsigned int replacementAttempts = 100;

}

PictureFile::PictureFile(const std::string& name, bool replace)
    : name(name)
    , replace(replace)
{}

int PictureFile::create()
{
    int error = EEXIST;
    for (unsigned int attempt = 0; error == EEXIST && attempt < (replace ? replacementAttempts : 1); ++attempt) {
        written = replace ? replacementName(name, attempt) : name;
        writer.emplace(written);
        error = writer->create();
    }
    return error;
}

int PictureFile::write(const std::function<void(std::ostream& file)>& writeContents)
{
    if (!writer) {
        return EBADF;
    }
    const int error = writer->write(writeContents);
    if (error != 0 || !replace) {
        return error;
    }
    if (std::rename(written.c_str(), name.c_str()) != 0) {
        const int renameError = errno;
        unlink(written.c_str());
        return renameError;
    }
    return 0;
}
