#ifndef TESTS_SUPPORT_E2E_TEMPORARY_DIRECTORY_H
#define TESTS_SUPPORT_E2E_TEMPORARY_DIRECTORY_H

#include <string>
#include <vector>

namespace e2e {

// A fresh folder under `parent`, or else the system's temporary directory
// (TMPDIR or /tmp), for one test: a program's working directory, its input files and what it
// writes. The destructor removes it with everything in it, unless the current
// GoogleTest test has failed or keep() was called: then it stays and its path
// is printed on standard error. Owned by the test; not copyable; one thread.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix = "glutwin-e2e", const std::string& parent = "");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes `contents` to file(name) and returns that path; throws on failure.
    std::string write(const std::string& name, const std::string& contents) const;
    // Copies `source` to file(name); throws on failure.
    std::string copy(const std::string& source, const std::string& name) const;
    // The names of what the folder holds, sorted, hidden ones included.
    std::vector<std::string> names() const;
    void keep() { keep_ = true; }

private:
    std::string path_;
    bool keep_ = false;
};

// The whole contents of a file; throws std::runtime_error if it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

} // namespace e2e

#endif
