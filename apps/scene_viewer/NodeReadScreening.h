#ifndef APPS_SCENE_VIEWER_NODEREADSCREENING_H
#define APPS_SCENE_VIEWER_NODEREADSCREENING_H

#include <Inventor/SbName.h>
#include <Inventor/SoType.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SbString;
class SoBase;

// Checks of what Coin reads inside a node's braces that Coin's own code for
// that node trips over while the read is still going on, before any check
// of the graph can run:
// - a nodekit's part named in the file with dots must be a path through
//   nodekit parts, without an empty name or an index in it, and the node
//   given for a part that holds other parts must be of the part's type
//   (Coin casts it);
// - a Path is refused at its type (a PathSwitch's path): Coin crashes on
//   one that does not start with a node;
// - a dragger whose parts hold draggers is refused at its type, before Coin
//   makes it: Coin crashes on any fault in the body of one, a field it does
//   not know or the end of the file;
// - a node of a type Coin knows declares (`fields [ ... ]`) only fields the
//   type has: Coin adds any other to the fields of every node of the type;
// - a node gives a field whose value is a node once only: Coin frees the
//   first node given while a PROTO may still refer to one in it;
// - a PROTO's body does not use the PROTO itself, which Coin copies for
//   ever;
// - a Texture3's file names hold no %: Coin's message about a file it
//   cannot read takes the name for a format.
// GuardedInput tells it every name and string that Coin reads, with the
// function of Coin's that asked (CoinFunction) and the address of the
// input's frame for the read. That address falls as Coin's recursive reader
// goes deeper: every read inside a node's braces happens further down the
// stack than the read of the node's type, and the first read after the
// node's end further up, which tells the node being read without any hook
// in Coin's reader. Without the symbols of Coin's functions (another build
// of Coin) nothing is checked.
class NodeReadScreening {
public:
    // Coin read `name` for the code at `caller`, in the input's frame at
    // `frame`, from a VRML 2.0 file or not. Gives why the file cannot be
    // shown, or an empty string.
    std::string nameRead(const SbName& name, std::uintptr_t caller, std::uintptr_t frame, bool vrml2);
    std::string stringRead(const SbString& string, std::uintptr_t caller, std::uintptr_t frame);
    // Coin found `base` for a USE, in the input's frame at `frame`.
    std::string referenceFound(const SoBase* base, std::uintptr_t frame);

private:
    struct Reading {
        // Bad for a word that is no type Coin knows (DEF, a name, an
        // unknown node's type).
        SoType type;
        std::uintptr_t frame;
        // The fields of nodes given so far.
        std::vector<SbName> nodeFields;
        // How many names of its declarations of fields were read.
        int declared;
    };

    // A nodekit part named, whose node Coin reads next.
    struct Part {
        std::uintptr_t frame = 0;
        std::string kit;
        std::string name;
        SoType type;
    };

    void leaveFinished(std::uintptr_t frame);
    std::string typeRead(const SbName& name, std::uintptr_t frame, bool vrml2);
    std::string partNamed(const std::string& name, std::uintptr_t frame);
    std::string fieldDeclared(const SbName& name, std::uintptr_t frame);
    std::string fieldGiven(const SbName& name, std::uintptr_t frame);
    std::string partGiven(SoType type);

    // A PROTO whose definition Coin reads.
    struct Proto {
        SbName name;
        std::uintptr_t frame;
    };

    std::vector<Reading> reading_;
    std::vector<Proto> protos_;
    std::optional<Part> part_;
    // The frame of the DEF whose name Coin reads next, deeper; 0 when none.
    std::uintptr_t definitionAt_ = 0;
};

#endif
