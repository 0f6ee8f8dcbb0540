/*
 * Prepares a command that runs a program as an ordinary user, with copies of the files that this
 * user might not reach. A caller picks a user and a reachable folder, and unprivilegedStart() then
 * fills that folder, opens the copies and rewrites the environment and arguments to match. The
 * result names setpriv as the executable, with the real program among its arguments. Nothing is
 * started here, and the copies must stay in place while the program runs.
 */
#include "UnprivilegedRun.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace e2e {

namespace {

namespace fs = std::filesystem;

bool everyoneCanEnter(const fs::path& folder)
{
    // Checks the folder and then each parent up to the root, as one closed step blocks the whole
    // path: for /tmp/a it asks about /tmp/a, /tmp and /. The path is made absolute first so that
    // the walk ends at a root.
    for (fs::path step = fs::absolute(folder);; step = step.parent_path()) {
        struct stat status {};
        if (::stat(step.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
            return false;
        }
        if (step == step.root_path()) {
            return true;
        }
    }
}

void copyInto(const fs::path& folder, const fs::path& file)
{
    fs::create_directories(folder);
    openToEveryone(folder.string());
    // Follows a link such as the library's soname link: the copy is the file.
    const fs::path copy = folder / file.filename();
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    openToEveryone(copy.string());
}

// `options` (a sanitizer's colon-separated options) with every suppression
// file that it names copied into `folder` and named there instead.
std::string withCopiedSuppressions(const std::string& options, const fs::path& folder)
{
    const std::string key = "suppressions=";
    std::istringstream fields(options);
    std::string result;
    for (std::string field; std::getline(fields, field, ':');) {
        // rfind with position 0 matches only at the start of the field, so a key that merely ends
        // in "suppressions=" is left alone.
        if (field.rfind(key, 0) == 0) {
            const fs::path file = field.substr(key.size());
            copyInto(folder, file);
            field = key + (folder / file.filename()).string();
        }
        // With sanitizer/ in /tmp/r, "a=1:suppressions=/src/x.supp" becomes
        // "a=1:suppressions=/tmp/r/sanitizer/x.supp"; the colon is added only between fields.
        result += (result.empty() ? "" : ":") + field;
    }
    return result;
}

} // namespace

std::optional<UnprivilegedUser> findUnprivilegedUser()
{
    // The entry lies in storage that later lookups may overwrite, so the two ids are copied out at
    // once.
    if (const passwd* nobody = ::getpwnam("nobody")) {
        return UnprivilegedUser{nobody->pw_uid, nobody->pw_gid};
    }
    std::optional<UnprivilegedUser> found;
    ::setpwent();
    while (const passwd* entry = ::getpwent()) {
        if (entry->pw_uid != 0) {
            found = UnprivilegedUser{entry->pw_uid, entry->pw_gid};
            break;
        }
    }
    ::endpwent();
    return found;
}

std::string folderEveryoneCanReach()
{
    for (const fs::path& candidate : {fs::temp_directory_path(), fs::path("/tmp")}) {
        if (everyoneCanEnter(candidate)) {
            return candidate.string();
        }
    }
    throw std::runtime_error("neither the temporary folder " + fs::temp_directory_path().string()
                             + " nor /tmp can be entered by every user");
}

void openToEveryone(const std::string& path)
{
    // What the owner may run or enter, everyone may; a checkout made under
    // umask 077 gives the owner alone even the read.
    const bool runnable = (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
    // The add option keeps the bits already set, such as the owner's write permission, which a
    // plain replacement would clear.
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                        | (runnable ? fs::perms::group_exec | fs::perms::others_exec : fs::perms::none),
                    fs::perm_options::add);
}

UnprivilegedStart unprivilegedStart(const std::string& folder, const UnprivilegedUser& user,
                                    const std::string& executable, ProgramOptions options)
{
    const fs::path root = folder;
    openToEveryone(folder);
#ifdef GLUTWIN_SHARED_LIBRARY
    copyInto(root / "lib", GLUTWIN_SHARED_LIBRARY);
    // Searched before the build tree that the program's run path names.
    options.environment["LD_LIBRARY_PATH"] = (root / "lib").string();
#endif
    // Variables that are not set in this process are skipped, leaving their entries in the options
    // as the caller gave them.
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(variable)) {
            options.environment[variable] = withCopiedSuppressions(value, root / "sanitizer");
        }
    }
    // The "--" ends setpriv's own options, so a program argument such as "--help" reaches the
    // program. Clearing the groups drops root's supplementary groups, which could otherwise still
    // grant access to files.
    std::vector<std::string> arguments = {"--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
                                          "--clear-groups", "--", executable};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    options.arguments = arguments;
    return {"setpriv", options};
}

} // namespace e2e
