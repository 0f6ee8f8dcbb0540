#include "GuardedInput.h"

#include "CoinFunction.h"
#include "SceneScreening.h"

#include <Inventor/errors/SoReadError.h>
#include <Inventor/lists/SbStringList.h>
#include <Inventor/misc/SoBase.h>

#include <algorithm>
#include <utility>

namespace {

std::string folderOf(const std::string& path)
{
    const SbString folder = SoInput::getPathname(path.c_str());
    return folder.getLength() == 0 ? "." : folder.getString();
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Where Coin's own search would look for an included `name`: as it is when
// absolute, else in each folder of Inventor's list, which holds the folders
// of the files being read, innermost first.
std::vector<std::string> candidates(const std::string& name)
{
    if (!name.empty() && name.front() == '/') {
        return {name};
    }
    std::vector<std::string> paths;
    const SbStringList& folders = SoInput::getDirectories();
    for (int i = 0; i < folders.getLength(); ++i) {
        paths.push_back(joined(folders[i]->getString(), name));
    }
    return paths;
}

// In a binary file every value of a field takes at least four bytes.
constexpr std::uint64_t leastValueBytes = 4;

std::uintptr_t stackHere()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// Coin reads a multiple-value field's count in a binary file, and then
// allocates for that many values before it reads one, through the same
// read(int&) as an SoSFInt32's value; only the caller tells them apart,
// SoMField::readValue (looked up only for a binary file). Without its
// symbol every number read that way is held to the count's bound, which at
// worst refuses a binary file with a large SoSFInt32.
CoinFunction countRead("_ZN8SoMField9readValueEP7SoInput");

} // namespace

GuardedInput::GuardedInput(SceneFileEntry entry, const std::string& path, std::FILE* stream, const ScreenedBytes& bytes)
    : stackStart_(stackHere())
    , stackBudget_(readerStackBytes())
{
    const std::string folder = folderOf(path);
    // Kept for the loop check: which file it is.
    reading_.push_back({path, folder, "", std::move(entry), &bytes, nullptr, 0});
    setFilePointer(stream);
    // A stream has no folder of its own for Coin to look in.
    addDirectoryFirst(folder.c_str());
}

GuardedInput::~GuardedInput()
{
    // Coin's own folders go with the files it closes; ours stay in Inventor's
    // process-wide list until removed.
    for (const OpenFile& file : reading_) {
        removeDirectory(file.folder.c_str());
    }
    for (SoBase* base : named_) {
        base->unref();
    }
}

void GuardedInput::finish()
{
    for (auto file = reading_.rbegin(); file != reading_.rend(); ++file) {
        if (file->feed != nullptr) {
            noteEnd(*file);
        }
        if (file->feed != nullptr && problem_.empty()) {
            const std::string reason = file->feed->finish();
            if (!reason.empty()) {
                // The chain as it was when Coin read that file.
                std::string chain;
                for (auto outer = reading_.begin() + 1; outer != file.base(); ++outer) {
                    chain += "includes " + outer->name + ", which ";
                }
                problem_ = chain + reason;
            }
        }
    }
}

std::string GuardedInput::nameOf(const std::string& coinName) const
{
    for (const OpenFile& file : reading_) {
        if (!file.coinName.empty() && file.coinName == coinName) {
            return file.name;
        }
    }
    return "";
}

void GuardedInput::fail(const std::string& reason) const
{
    if (!problem_.empty()) {
        return;
    }
    std::string chain;
    for (std::size_t i = 1; i < reading_.size(); ++i) {
        chain += "includes " + reading_[i].name + ", which ";
    }
    problem_ = chain + reason;
}

void GuardedInput::noteEnd(const OpenFile& file)
{
    included_[file.included] += " to " + file.entry.identityNow();
}

std::uint64_t GuardedInput::bytesLeft() const
{
    const std::uint64_t length = reading_.back().bytes->length();
    const std::uint64_t read = getNumBytesRead();
    return read < length ? length - read : 0;
}

SbBool GuardedInput::pushFile(const char* fileName)
{
    if (!problem_.empty()) {
        return FALSE;
    }
    const std::string name = fileName;
    for (const std::string& path : candidates(name)) {
        lookedAt_.push_back(path);
        SceneFileEntry entry(path);
        if (entry.problem() == SceneFileEntry::missing) {
            continue;
        }
        if (!entry.problem().empty()) {
            fail("includes " + name + ", which " + entry.problem());
            return FALSE;
        }
        for (const OpenFile& file : reading_) {
            if (entry.sameFileAs(file.entry)) {
                fail("includes " + name + ", which is already being read (an include loop)");
                return FALSE;
            }
        }
        auto feed = std::make_unique<IncludedFileFeed>(entry.descriptor());
        if (!feed->openProblem().empty()) {
            fail("includes " + name + ", which " + feed->openProblem());
            return FALSE;
        }
        const std::string coinName = feed->coinName();
        if (!feed->openBy([this, &coinName] { return SoInput::pushFile(coinName.c_str()) != FALSE; })) {
            fail("includes " + name + ", which cannot be read");
            return FALSE;
        }
        // Coin put /dev/fd/ first in its list for this file's includes.
        removeDirectory("/dev/fd/");
        addDirectoryFirst(folderOf(path).c_str());
        const ScreenedBytes* bytes = &feed->bytes();
        included_.push_back(entry.identityNow());
        reading_.push_back(
            {name, folderOf(path), coinName, std::move(entry), bytes, std::move(feed), included_.size() - 1});
        return TRUE;
    }
    // As Coin does, a missing file leaves the scene without it and a
    // complaint.
    SoReadError::post(this, "Could not find '%s'", fileName);
    return FALSE;
}

SbBool GuardedInput::popFile()
{
    const bool includedFileEnds = reading_.size() > 1 && reading_.back().coinName == getCurFileName();
    const SbBool popped = SoInput::popFile();
    if (popped && includedFileEnds) {
        const std::string reason = reading_.back().feed->finish();
        noteEnd(reading_.back());
        if (!reason.empty()) {
            fail(reason);
        }
        removeDirectory(reading_.back().folder.c_str());
        reading_.pop_back();
    }
    return popped;
}

// Coin reads the type of every node it reads through here, one call deeper
// for each level of nesting.
SbBool GuardedInput::read(SbName& name, SbBool validIdent)
{
    if (!problem_.empty()) {
        return FALSE;
    }
    if (stackStart_ - stackHere() > stackBudget_) {
        fail(tooDeepToReadProblem());
        return FALSE;
    }
    if (!SoInput::read(name, validIdent)) {
        return FALSE;
    }
    const std::string problem = nodes_.nameRead(name, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)),
                                                stackHere(), isFileVRML2() != FALSE);
    if (!problem.empty()) {
        fail(problem);
        return FALSE;
    }
    return TRUE;
}

SbBool GuardedInput::read(SbString& string)
{
    if (!problem_.empty()) {
        return FALSE;
    }
    const SbBool read = SoInput::read(string);
    // Before the caller makes a name of it.
    if (read && static_cast<std::size_t>(string.getLength()) > longestName) {
        fail(stringProblem(static_cast<std::size_t>(string.getLength())));
        return FALSE;
    }
    const std::string problem = read
        ? nodes_.stringRead(string, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)), stackHere())
        : "";
    if (!problem.empty()) {
        fail(problem);
        return FALSE;
    }
    return read;
}

// Called for every whole number of an ASCII file too, where it is quick.
SbBool GuardedInput::read(int& value)
{
    const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    if (!SoInput::read(value)) {
        return FALSE;
    }
    // Coin's own reading of a file's first line has the last word.
    OpenFile& file = reading_.back();
    if (file.coinReadsBinary < 0) {
        file.coinReadsBinary = isBinary() ? 1 : 0;
    }
    if (file.coinReadsBinary == 1 && !file.bytes->binary()) {
        fail("starts with a line that Coin reads as a binary file's header, but the viewer does not");
        return FALSE;
    }
    if (value > 0 && reading_.back().bytes->binary() && countRead.contains(caller, true)) {
        const std::uint64_t left = bytesLeft();
        if (static_cast<std::uint64_t>(value) > left / leastValueBytes) {
            fail("asks for " + std::to_string(value) + " values in one field, more than the " + std::to_string(left)
                 + " bytes left in the file can hold");
            return FALSE;
        }
    }
    return TRUE;
}

void GuardedInput::addReference(const SbName& name, SoBase* base, SbBool addToGlobalDict)
{
    base->ref();
    named_.push_back(base);
    SoInput::addReference(name, base, addToGlobalDict);
}

SoBase* GuardedInput::findReference(const SbName& name) const
{
    SoBase* base = SoInput::findReference(name);
    const std::string problem = nodes_.referenceFound(base, stackHere());
    if (!problem.empty()) {
        fail(problem);
        return nullptr;
    }
    return base;
}
