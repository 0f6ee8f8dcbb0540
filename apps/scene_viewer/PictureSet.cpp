/*
 * Carries a run's pictures from temporaries to their final names as one unit. The calls go in
 * order: makeTemporaries, then write for each step, then place, which either keeps the whole set
 * or discards it. From construction to destruction the set is registered with the memory
 * shortage's clean-up, which goes through the same discard as a failed place.
 */
#include "PictureSet.h"

#include "MemoryShortage.h"

#include <sys/resource.h>

#include <filesystem>
#include <set>

PictureSet::PictureSet(const std::vector<std::string>& names, bool replace)
    : replace(replace)
{
    for (const std::string& name : names) {
        files.emplace_back(name, replace);
    }
    // The clean-up holds this object's address, which is why the set can be neither copied nor
    // assigned.
    cleanUpOnMemoryShortage(discard, this);
}

PictureSet::~PictureSet()
{
    // Runs before the members are destroyed, so a shortage cannot walk files that are already
    // gone.
    cleanUpOnMemoryShortage(nullptr, nullptr);
}

PictureSet::Failure PictureSet::makeTemporaries()
{
    rlimit openFiles{};
    // Besides those the process holds already: the descriptors of the
    // program, its libraries and its threads, which a hundred cover.
    constexpr rlim_t held = 100;
    // A failure to read or raise the limit is not reported here; running out of descriptors would
    // show up when a temporary is made.
    if (getrlimit(RLIMIT_NOFILE, &openFiles) == 0 && openFiles.rlim_cur < files.size() + held) {
        openFiles.rlim_cur = openFiles.rlim_max;
        setrlimit(RLIMIT_NOFILE, &openFiles);
    }
    for (PictureFile& file : files) {
        const std::string reason = file.makeTemporary(temporaryNumber);
        if (!reason.empty()) {
            return {file.fileName(), reason};
        }
    }
    return {};
}

std::string PictureSet::write(std::size_t step, const std::function<void(std::ostream& file)>& writeContents)
{
    return files[step].write(writeContents, temporaryNumber);
}

void PictureSet::removeTemporariesOf(pid_t process, const std::vector<std::string>& names)
{
    std::set<std::filesystem::path> folders;
    for (const std::string& name : names) {
        // One call for each folder: "a/x-000.png" and "a/x-001.png" share the parent "a", and
        // insert reports true for the first alone.
        if (folders.insert(std::filesystem::path(name).parent_path()).second) {
            PictureFile::removeTemporariesOf(process, name);
        }
    }
}

PictureSet::Failure PictureSet::place()
{
    if (replace) {
        // The whole set is checked before the first file is placed, since replacing an old picture
        // is the step to avoid when a later name is refused.
        for (const PictureFile& file : files) {
            const std::string refused = PictureFile::refusal(file.fileName(), true);
            if (!refused.empty()) {
                return {file.fileName(), refused};
            }
        }
    }
    for (std::size_t step = 0; step < files.size(); ++step) {
        const std::string reason = files[step].place();
        if (!reason.empty()) {
            // Goes over all the files, both those placed before this one and those not reached
            // yet.
            discard(this);
            return {files[step].fileName(), reason};
        }
    }
    // A separate loop after the last placement: until then a failure or a shortage must still be
    // able to take back what was placed.
    for (PictureFile& file : files) {
        file.keep();
    }
    return {};
}

void PictureSet::discard(void* set) noexcept
{
    for (PictureFile& file : static_cast<PictureSet*>(set)->files) {
        file.discard();
    }
}
