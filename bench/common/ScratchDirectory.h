#ifndef BENCH_COMMON_SCRATCHDIRECTORY_H
#define BENCH_COMMON_SCRATCHDIRECTORY_H

#include <string>

// A new, empty directory under the system's temporary folder, removed with
// everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();

    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    // path()/name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

#endif
