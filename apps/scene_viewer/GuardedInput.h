#ifndef APPS_SCENE_VIEWER_GUARDEDINPUT_H
#define APPS_SCENE_VIEWER_GUARDEDINPUT_H

#include "IncludedFileFeed.h"
#include "NodeReadScreening.h"
#include "SceneFileEntry.h"
#include "ScreenedBytes.h"

#include <Inventor/SoInput.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class SoBase;

// Inventor's input for a scene file from an untrusted source. It holds
// Coin's reader to the viewer's limits where only the reader knows what it
// reads:
// - no string longer than longestName (SceneScreening.h), which Coin may
//   turn into a name, however the scan took it;
// - in a binary file, no count of a field's values larger than the bytes
//   left in the file can hold (Coin allocates for all of them first);
// - no nesting deeper than the stack holds, however the file hides it from
//   the byte scan;
// - every node named by a DEF lives until the read is over: a nodekit whose
//   part uses the kit itself would otherwise be freed while Coin still reads
//   it;
// - what Coin's code for a nodekit, a dragger, a Texture3 or a node that
//   declares its fields would trip over while it reads them
//   (NodeReadScreening.h).
// It checks every file the scene pulls in as the scene file itself is
// checked: an Inventor File node or a VRML Inline names a file that must be a
// regular, readable, non-empty file that is not already being read, and
// Coin is given its bytes through an IncludedFileFeed, which checks them as
// they go. The first failure ends the read, and problem() says which file
// failed and why.
//
// Coin has no open callback, but both node kinds ask the input they are read
// from to pushFile their name; the override opens the file itself, checks
// the open descriptor, and hands Coin the name of the feed's pipe instead.
class GuardedInput : public SoInput {
public:
    // Reads `stream`, the bytes of `entry`, a file without a problem, known
    // to the user as `path`, as `bytes` gives them. The stream and the bytes
    // must outlive the input.
    GuardedInput(SceneFileEntry entry, const std::string& path, std::FILE* stream, const ScreenedBytes& bytes);
    ~GuardedInput() override;
    GuardedInput(const GuardedInput&) = delete;
    GuardedInput& operator=(const GuardedInput&) = delete;

    // Empty while every file read passed; else the reason, for a file that
    // the scene includes "includes NAME, which REASON" (or "includes A,
    // which includes B, which REASON").
    const std::string& problem() const { return problem_; }
    // Ends the feeds of included files that Coin left unread, for their
    // problems; call once Coin's read is over.
    void finish();
    // The name that Coin's messages give the file now read as `coinName`:
    // as its including file wrote it, or empty for the scene file itself.
    std::string nameOf(const std::string& coinName) const;
    // Every path where an included file was looked for, found or not, in
    // the order looked at: a file made later under one of them, or changed,
    // changes what the scene shows.
    const std::vector<std::string>& pathsLookedAt() const { return lookedAt_; }
    // Each included file opened, in the order opened: its identity
    // (SceneFileEntry::identityNow) when it was opened and when its read
    // ended, so that two reads that give the same list read the same files
    // unchanged.
    const std::vector<std::string>& includedFiles() const { return included_; }

    SbBool pushFile(const char* fileName) override;
    SbBool read(SbName& name, SbBool validIdent) override;
    SbBool read(SbString& string) override;
    SbBool read(int& value) override;
    void addReference(const SbName& name, SoBase* base, SbBool addToGlobalDict) override;
    SoBase* findReference(const SbName& name) const override;

protected:
    SbBool popFile() override;

private:
    struct OpenFile {
        // As written in the file that includes it; the typed path for the
        // scene file.
        std::string name;
        // Where the file's relative includes and textures are looked for.
        std::string folder;
        // What Coin opened, and calls the file in its messages.
        std::string coinName;
        SceneFileEntry entry;
        const ScreenedBytes* bytes;
        // Null for the scene file itself.
        std::unique_ptr<IncludedFileFeed> feed;
        // Its place in included_.
        std::size_t included;
        // Whether Coin reads it as binary (it asks once a file); -1 until
        // asked.
        int coinReadsBinary = -1;
    };

    // Notes the identity of `file`, included, at the end of its read.
    void noteEnd(const OpenFile& file);

    // Makes `reason` the problem, after the chain of includes read now.
    void fail(const std::string& reason) const;
    std::uint64_t bytesLeft() const;

    std::vector<OpenFile> reading_;
    std::vector<std::string> lookedAt_;
    std::vector<std::string> included_;
    std::vector<SoBase*> named_;
    // Told from findReference too, which Coin declares const.
    mutable NodeReadScreening nodes_;
    mutable std::string problem_;
    // Where the read's stack starts, and how far it may go.
    std::uintptr_t stackStart_;
    std::size_t stackBudget_;
};

#endif
