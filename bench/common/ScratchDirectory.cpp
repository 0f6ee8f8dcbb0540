/*
 * Wraps mkdtemp and remove_all so that the directory exists exactly as long as the object; paths
 * from file() are only joined text, nothing is created for them.
 */
#include "ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "glutwin-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable copy ending in
    // a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("bench: cannot make a scratch directory");
        std::exit(1);
    }
    path_ = name.data();
}

ScratchDirectory::~ScratchDirectory()
{
    // With an error code, a failed removal is dropped instead of thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(const std::string& name) const
{
    return path_ + "/" + name;
}
