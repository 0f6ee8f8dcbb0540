// The watches of the viewer's --watch, on real folders with the kernel's own
// inotify, the events read back as they come: no display, no waiting.

#include "FolderWatches.h"
#include "RootGivenUp.h"

#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// FolderWatches on an inotify descriptor of its own, each watch added as
// the viewer adds it and written down, so that what is watched can be
// read as "folder: name" lines, the folders relative to the test's.
class Watched {
public:
    // The function given can refuse a folder before the kernel is asked, which lets a test run out
    // of watches without using them up. Without one each folder goes to inotify.
    explicit Watched(std::function<bool(const std::string& folder)> refuse = {})
        : root_(fs::canonical(directory_.path()))
        , inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , watches_(inotify_, [this, refuse](const std::string& folder) {
            // An empty std::function must not be called, hence the first test.
            if (refuse && refuse(folder)) {
                // The callback fails the way inotify_add_watch does, with -1 and errno, from which
                // the reason in a Refusal is made. ENOSPC is what the kernel gives when the user's
                // watches are used up.
                errno = ENOSPC;
                return -1;
            }
            // Asks for more events than matter, so that it is isChange that has to tell a change
            // from the rest. IN_ONLYDIR makes the call fail on anything that is not a folder.
            const int watch = inotify_add_watch(inotify_, folder.c_str(), IN_ALL_EVENTS | IN_ONLYDIR);
            if (watch >= 0) {
                // Adding a folder that is already watched gives its old number again, so this may
                // write an entry anew.
                folders_[watch] = folder;
            }
            return watch;
        })
    {}
    ~Watched() { close(inotify_); }
    // The callback holds this, so in a copy it would still write into the first object.
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

    // The test's folder, without links on the way to it.
    const fs::path& root() const { return root_; }
    // The name has to be relative: joined to an absolute one, the path would lose the test's
    // folder.
    std::string at(const std::string& name) const { return (root_ / name).string(); }
    FolderWatches& watches() { return watches_; }

    // A set, so the tests depend neither on the numbers the kernel gives out nor on the order of
    // adding.
    std::set<std::string> lines() const
    {
        std::set<std::string> lines;
        for (const auto& [watch, names] : watches_.names()) {
            for (const std::string& name : names) {
                // at() throws for a watch that did not come through the callback, so such a watch
                // cannot pass unnoticed.
                lines.insert(relative(folders_.at(watch)) + ": " + name);
            }
        }
        return lines;
    }

    // Works on the text alone, so it also serves for folders that are gone. The test's folder
    // itself becomes ".", and root/a/b becomes "a/b".
    std::string relative(const std::string& folder) const
    {
        const fs::path inside = fs::path(folder).lexically_normal().lexically_relative(root_);
        return inside.empty() ? folder : inside.string();
    }

    // Reads every event there is; true when one of them is a change.
    bool changed()
    {
        bool change = false;
        // Aligned for the event's header and long enough for one event with the longest name; read
        // fails when the next event does not fit.
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        // The descriptor does not block: with no event left read gives -1, which ends the loop in
        // place of waiting.
        for (ssize_t length; (length = read(inotify_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events differ in length: len counts the bytes of the name that follows the
                // header, padding included, and is 0 without a name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // isChange stands first so that it is called for each event; the other way round,
                // the events after the first change would be skipped.
                change = watches_.isChange(*event) || change;
            }
        }
        return change;
    }

private:
    // The members are set up in this order: the folder before the root made from it, and the
    // descriptor and the map before the watches whose callback uses them.
    e2e::TemporaryDirectory directory_;
    fs::path root_;
    int inotify_;
    // Entries stay when a watch is taken away; lines() looks up just the numbers that the watches
    // still name.
    std::map<int, std::string> folders_;
    FolderWatches watches_;
};

void makeFolder(const Watched& watched, const std::string& name)
{
    fs::create_directories(watched.at(name));
}

// Makes the folders on the way as well. A file already there is emptied and written again, which
// is a change to whoever watches its name.
void makeFile(const Watched& watched, const std::string& name)
{
    fs::create_directories(fs::path(watched.at(name)).parent_path());
    std::FILE* file = std::fopen(watched.at(name).c_str(), "w");
    // Ends this function only; the test that called it runs on, marked as failed.
    ASSERT_NE(file, nullptr) << name;
    std::fputs("#Inventor V2.1 ascii\n", file);
    std::fclose(file);
}

// A link of the test's folder; a target that starts with "/" is taken as
// an absolute path inside the test's folder.
void makeLink(const Watched& watched, const std::string& name, const std::string& target)
{
    fs::create_directories(fs::path(watched.at(name)).parent_path());
    // A target without the slash is kept as it is and counts from the link's own folder:
    // v1/model.iv with ../shared/model.iv leads to shared/model.iv. With it, "/v1" becomes the
    // full path of v1 in the test's folder.
    fs::create_symlink(target[0] == '/' ? watched.at(target.substr(1)) : target, watched.at(name));
}

void pointLinkElsewhere(const Watched& watched, const std::string& name, const std::string& target)
{
    // A link cannot be made over an existing name, so the new one is made beside it and renamed
    // onto it. The name leads somewhere at each moment, first to the old target and then to the
    // new.
    fs::create_symlink(target, watched.at(name + ".new"));
    fs::rename(watched.at(name + ".new"), watched.at(name));
}

struct WayCase : e2e::NamedRow {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    // Name and target, made after the folders and files; a target need not exist.
    std::vector<std::pair<std::string, std::string>> links;
    // Inside the test's folder.
    std::string path;
    // Each as lines() writes it, "folder: name".
    std::set<std::string> watched;
};

// An ordinary folder on the way is not waited on: a/b/scene.iv needs just "a/b: scene.iv". A link
// is, because it can be pointed elsewhere, and the way goes on at its target: current to v1 gives
// ".: current" and "v1: model.iv". Where something is not there, the first such name is waited for
// in the last folder that is: with only a present, a/b/c/scene.iv gives "a: b". Links in a loop
// must come to an end, with each link named once.
const WayCase wayCases[] = {
    {"a_file", {}, {"scene.iv"}, {}, "scene.iv", {".: scene.iv"}},
    {"a_file_in_folders", {}, {"a/b/scene.iv"}, {}, "a/b/scene.iv", {"a/b: scene.iv"}},
    {"a_missing_file", {"a"}, {}, {}, "a/scene.iv", {"a: scene.iv"}},
    {"a_missing_folder", {}, {}, {}, "a/scene.iv", {".: a"}},
    {"missing_folders_below_one_left", {"a"}, {}, {}, "a/b/c/scene.iv", {"a: b"}},
    {"a_file_where_a_folder_should_be", {}, {"a"}, {}, "a/scene.iv", {".: a"}},
    {"a_file_link",
     {},
     {"models/model.iv"},
     {{"scene.iv", "models/model.iv"}},
     "scene.iv",
     {".: scene.iv", "models: model.iv"}},
    {"a_folder_link", {}, {"v1/model.iv"}, {{"current", "v1"}}, "current/model.iv", {".: current", "v1: model.iv"}},
    {"a_folder_link_to_an_absolute_path",
     {},
     {"v1/model.iv"},
     {{"t/current", "/v1"}},
     "t/current/model.iv",
     {"t: current", "v1: model.iv"}},
    {"a_chain_of_folder_links",
     {},
     {"v1/model.iv"},
     {{"current", "next"}, {"next", "v1"}},
     "current/model.iv",
     {".: current", ".: next", "v1: model.iv"}},
    {"a_file_link_in_a_linked_folder",
     {},
     {"shared/model.iv"},
     {{"current", "v1"}, {"v1/model.iv", "../shared/model.iv"}},
     "current/model.iv",
     {".: current", "v1: model.iv", "shared: model.iv"}},
    {"a_folder_link_to_nothing", {}, {}, {{"current", "v3"}}, "current/model.iv", {".: current", ".: v3"}},
    {"links_in_a_loop", {}, {}, {{"a", "b"}, {"b", "a"}}, "a/model.iv", {".: a", ".: b"}},
};

class FolderWatchesWay : public testing::TestWithParam<WayCase> {};

TEST_P(FolderWatchesWay, WatchesEachNameThatCanChangeWhereThePathLeads)
{
    const WayCase& row = GetParam();
    Watched watched;
    for (const std::string& folder : row.folders) {
        makeFolder(watched, folder);
    }
    for (const std::string& file : row.files) {
        makeFile(watched, file);
    }
    for (const auto& [name, target] : row.links) {
        makeLink(watched, name, target);
    }
    // An empty answer means that no folder was refused. All is made before this call, so the
    // watches see it finished.
    EXPECT_TRUE(watched.watches().watch({watched.at(row.path)}).empty());
    EXPECT_EQ(watched.lines(), row.watched);
}

INSTANTIATE_TEST_SUITE_P(Table, FolderWatchesWay, testing::ValuesIn(wayCases), e2e::RowName());

// The watch climbs to the nearest folder left when the file's folders go, and comes down one level
// at a time as they are made again. Each step is a change, then rewatch(), which looks at the path
// anew.
TEST(FolderWatches, FollowsTheFoldersOfAFileThatGoesAndComesBack)
{
    Watched watched;
    makeFile(watched, "models/v1/scene.iv");
    makeFile(watched, "other.iv");
    watched.watches().watch({watched.at("models/v1/scene.iv")});
    ASSERT_EQ(watched.lines(), std::set<std::string>({"models/v1: scene.iv"}));

    fs::remove_all(watched.at("models"));
    // changed() also empties the queue, so the next call tells only of what happens after this
    // one.
    ASSERT_TRUE(watched.changed());
    watched.watches().rewatch();
    EXPECT_EQ(watched.lines(), std::set<std::string>({".: models"}));

    // Lies in a folder watched at this point, but under a name that nobody waits for.
    makeFile(watched, "other.iv");
    EXPECT_FALSE(watched.changed());
    makeFolder(watched, "models");
    ASSERT_TRUE(watched.changed());
    watched.watches().rewatch();
    EXPECT_EQ(watched.lines(), std::set<std::string>({"models: v1"}));

    makeFolder(watched, "models/v1");
    ASSERT_TRUE(watched.changed());
    watched.watches().rewatch();
    EXPECT_EQ(watched.lines(), std::set<std::string>({"models/v1: scene.iv"}));

    makeFile(watched, "models/v1/other.iv");
    EXPECT_FALSE(watched.changed());
    // The name waited for, in a folder that had events before: it is the name that makes the
    // difference.
    makeFile(watched, "models/v1/scene.iv");
    EXPECT_TRUE(watched.changed());
}

TEST(FolderWatches, FollowsAFolderLinkPointedElsewhere)
{
    Watched watched;
    makeFile(watched, "v1/model.iv");
    makeFile(watched, "v2/model.iv");
    makeLink(watched, "current", "v1");
    watched.watches().watch({watched.at("current/model.iv")});

    // The link in the watched root is replaced while both targets stay untouched, so the change
    // can come only from the link's own name.
    pointLinkElsewhere(watched, "current", "v2");
    ASSERT_TRUE(watched.changed());
    watched.watches().rewatch();
    EXPECT_EQ(watched.lines(), std::set<std::string>({".: current", "v2: model.iv"}));
    // The old folder's watch is taken away; its last word is no change.
    makeFile(watched, "v1/model.iv");
    EXPECT_FALSE(watched.changed());
    makeFile(watched, "v2/model.iv");
    EXPECT_TRUE(watched.changed());
}

TEST(FolderWatches, AFolderGoneBetweenTheLookAndTheWatchIsWaitedForInItsParent)
{
    std::string vanishing;
    // Called just before the kernel is asked, so the folder still existed when FolderWatches
    // looked and is gone when inotify wants it. Returning false lets the real call fail with
    // ENOENT. Clearing the name makes this happen once.
    Watched watched([&vanishing](const std::string& folder) {
        if (folder == vanishing) {
            fs::remove(folder);
            vanishing.clear();
        }
        return false;
    });
    makeFolder(watched, "models");
    // Set only now that the folder exists.
    vanishing = watched.at("models");
    // A folder that has gone is not reported as refused: the path is looked at again and "models"
    // awaited in its parent.
    EXPECT_TRUE(watched.watches().watch({watched.at("models/scene.iv")}).empty());
    EXPECT_EQ(watched.lines(), std::set<std::string>({".: models"}));
}

TEST(FolderWatches, TellsOfAFolderThatCannotBeWatchedOnceWhileItStaysSo)
{
    bool full = true;
    // Only parts is refused, so the watch on the test's own folder has to succeed beside it.
    Watched watched([&](const std::string& folder) { return full && fs::path(folder).filename() == "parts"; });
    makeFile(watched, "scene.iv");
    makeFile(watched, "parts/part.iv");
    const std::vector<std::string> paths = {watched.at("scene.iv"), watched.at("parts/part.iv")};
    const std::string reason = "the inotify watches allowed are all in use (fs.inotify.max_user_watches)";

    const std::vector<FolderWatches::Refusal> first = watched.watches().watch(paths);
    // Fatal, since first[0] is read next.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(watched.relative(first[0].folder), "parts");
    EXPECT_EQ(first[0].reason, reason);
    EXPECT_EQ(watched.lines(), std::set<std::string>({".: scene.iv"}));
    // The refusal still stands but has been told; neither looking again nor giving the same paths
    // again repeats it.
    EXPECT_TRUE(watched.watches().rewatch().empty());
    EXPECT_TRUE(watched.watches().watch(paths).empty());

    full = false;
    // Now that the folder can be watched, its earlier refusal is forgotten, and the next one is
    // news again.
    EXPECT_TRUE(watched.watches().rewatch().empty());
    EXPECT_EQ(watched.lines(), std::set<std::string>({".: scene.iv", "parts: part.iv"}));
    full = true;
    // rewatch() asks for folders it already watches too, so the limit is met again here and told
    // once more.
    EXPECT_EQ(watched.watches().rewatch().size(), 1u);
}

TEST(FolderWatchesDeathTest, AFolderThatCannotBeListedIsRefusedAndTheRestWatched)
{
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, so it makes a folder of its own before it reaches the statement below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    e2e::TemporaryDirectory directory;
    // Lets the user that the child turns into pass through the folder; a temporary directory is
    // commonly open to its owner alone.
    ASSERT_EQ(chmod(directory.path().c_str(), 0755), 0);
    const fs::path root = fs::canonical(directory.path());
    directory.write("scene.iv", "#Inventor V2.1 ascii\n");
    fs::create_directory(root / "locked");
    directory.write("locked/part.iv", "#Inventor V2.1 ascii\n");
    // Entered by name, not listed: its files open, and inotify, which asks
    // to read the folder, refuses it.
    ASSERT_EQ(chmod((root / "locked").c_str(), 0111), 0);
    // Root is given up first because root may read a folder whatever its mode says, and then
    // nothing would be refused. Two things must hold: the exit code 3 says that scene.iv is the
    // one name watched, and the pattern says that the error output is a single refusal, that of
    // locked.
    EXPECT_EXIT(
        {
            giveUpRoot();
            const int inotify = inotify_init1(IN_CLOEXEC);
            FolderWatches watches(inotify);
            for (const FolderWatches::Refusal& refusal :
                 watches.watch({(root / "scene.iv").string(), (root / "locked/part.iv").string()})) {
                std::fprintf(stderr, "[%s: %s]\n", fs::path(refusal.folder).filename().c_str(), refusal.reason.c_str());
            }
            const bool restWatched = watches.names().size() == 1
                && watches.names().begin()->second == std::set<std::string>({"scene.iv"});
            // Ends without the exit handlers: nobody cannot read the leak
            // check's suppressions in a private checkout.
            std::_Exit(restWatched ? 3 : 4);
        },
        testing::ExitedWithCode(3), "^\\[locked: Permission denied\\]\n$");
    // A user who is not root could not clear the folder away otherwise.
    chmod((root / "locked").c_str(), 0755);
}

} // namespace
