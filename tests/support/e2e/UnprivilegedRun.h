#ifndef TESTS_SUPPORT_E2E_UNPRIVILEGEDRUN_H
#define TESTS_SUPPORT_E2E_UNPRIVILEGEDRUN_H

#include "Program.h"

#include <optional>
#include <string>
#include <sys/types.h>

// Starting a program as a user without privileges: a test that runs as root
// can make a file unreadable for a program only so, because root reads files
// of any mode. The checkout and its build may lie under a folder that only
// their owner may enter (a private home folder, a folder made by mktemp -d),
// where such a user reaches neither the program nor its libraries nor the
// files that the sanitizers' options name: the run uses copies of them, in
// a folder that every user can reach.

namespace e2e {

struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};

// "nobody", or else any user but root; none when the machine has no other.
std::optional<UnprivilegedUser> findUnprivilegedUser();

// A folder to make the run's folder in, whose every parent all users may
// enter: the system's temporary folder, unless that is private (as
// pam_tmpdir makes it), else /tmp. Throws std::runtime_error when neither is.
std::string folderEveryoneCanReach();

// Lets every user read the file or folder `path`, and run or enter it
// when its owner may.
void openToEveryone(const std::string& path);

struct UnprivilegedStart {
    std::string executable;
    ProgramOptions options;
};

// The start of `executable` (a copy in `folder`, which lies in
// folderEveryoneCanReach()) as `user` through setpriv. Copies the glutwin
// shared library, when the build makes one, into lib/ of `folder`, and the
// suppression files that the inherited sanitizer options name into
// sanitizer/, and points `options` at the copies. Opens `folder` and those
// two to every user; the folders of the executable, of the working directory
// and of the files the program reads are the caller's to open.
UnprivilegedStart unprivilegedStart(const std::string& folder, const UnprivilegedUser& user,
                                    const std::string& executable, ProgramOptions options);

} // namespace e2e

#endif
