/*
 * Gives a test a folder with a unique name and helpers to fill and list it, then clears it away at
 * the end. The path is fixed in the constructor, and the helpers build their paths from it through
 * file(). Failures while filling the folder throw, so a test does not go on with missing input,
 * whereas removal in the destructor ignores errors. The two free functions work on any path,
 * inside such a folder or not.
 */
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace e2e {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix, const std::string& parent)
{
    const std::filesystem::path folder = parent.empty() ? std::filesystem::temp_directory_path()
                                                        : std::filesystem::path(parent);
    std::string pattern = (folder / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place and creates the folder in the same step, so parallel
    // tests with the same prefix get different folders. It needs a writable buffer, hence data()
    // of a non-const string.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    if (keep_ || ::testing::Test::HasFailure()) {
        std::cerr << "kept the test's folder: " << path_ << "\n";
        return;
    }
    // The overload with an error code reports a failed removal without throwing, which from a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::file(const std::string& name) const
{
    return path_ + "/" + name;
}

std::string TemporaryDirectory::write(const std::string& name, const std::string& contents) const
{
    const std::string target = file(name);
    std::ofstream out(target, std::ios::binary);
    out << contents;
    // Closing flushes the buffer, so a full disk may show up only here; the stream is therefore
    // checked after the close.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + target);
    return target;
}

std::string TemporaryDirectory::copy(const std::string& source, const std::string& name) const
{
    const std::string target = file(name);
    std::error_code error;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        throw std::runtime_error("cannot copy " + source + " to " + target + ": " + error.message());
    return target;
}

std::vector<std::string> TemporaryDirectory::names() const
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        found.push_back(entry.path().filename().string());
    // The directory iterator gives entries in no particular order, so sorting lets tests compare
    // the list directly.
    std::sort(found.begin(), found.end());
    return found;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool fileExists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace e2e
