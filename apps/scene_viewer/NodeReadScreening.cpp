#include "NodeReadScreening.h"

#include "CoinFunction.h"
#include "ShapeChecks.h"

#include <Inventor/SbName.h>
#include <Inventor/SbString.h>
#include <Inventor/SoPath.h>
#include <Inventor/draggers/SoDragger.h>
#include <Inventor/fields/SoField.h>
#include <Inventor/fields/SoFieldContainer.h>
#include <Inventor/fields/SoFieldData.h>
#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/misc/SoBase.h>
#include <Inventor/nodekits/SoBaseKit.h>
#include <Inventor/nodekits/SoNodekitCatalog.h>
#include <Inventor/nodes/SoTexture3.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// Coin's functions that read a node's type (and DEF, USE and their
// names), a nodekit part's name, and the declarations of an unknown node's
// fields.
CoinFunction baseRead("_ZN6SoBase4readEP7SoInputRPS_6SoType");
CoinFunction baseReadBase("_ZN6SoBase5PImpl8readBaseEP7SoInputR6SbNameRPS_");
CoinFunction kitPartRead("_ZN10SoBaseKitP17readUnknownFieldsEP7SoInputRP11SoFieldData");
CoinFunction fieldDeclarationRead("_ZNK11SoFieldData21readFieldDescriptionsEP7SoInputP16SoFieldContainerii");
// And those that read the name of a field given a value, and the name of a
// PROTO being defined.
CoinFunction fieldRead("_ZNK11SoFieldData4readEP7SoInputP16SoFieldContaineriRi");
CoinFunction protoNameRead("_ZN7SoProto12readInstanceEP7SoInputt");
// Coin's own read of a name, which in a binary file reads it as a string.
CoinFunction nameAsStringRead("_ZN7SoInput4readER6SbNamei");

// What the checks ask of a node (or engine) type, learnt once from one of
// the type made for it and destroyed at once: a node kept would keep what it
// starts (a Rotor's engine, a TimeSensor's clock) going for the process.
// Coin keeps a nodekit's catalog with its class, so the catalog stays.
struct TypeFacts {
    std::string nameInFiles;
    std::vector<SbName> fields;
    // Those whose value is a node or nodes.
    std::vector<SbName> nodeFields;
    // Null for a type that is no nodekit.
    const SoNodekitCatalog* catalog = nullptr;
    // False for a type that cannot make nodes (abstract or bad).
    bool known = false;
};

const TypeFacts& factsOf(SoType type)
{
    static std::unordered_map<int, TypeFacts> facts;
    const int key = type.isBad() ? -1 : type.getKey();
    const auto found = facts.find(key);
    if (found != facts.end()) {
        return found->second;
    }
    TypeFacts learnt;
    // An engine given where a node belongs is read, and then refused, by
    // Coin: its fields count too.
    if (!type.isBad() && type.isDerivedFrom(SoFieldContainer::getClassTypeId()) && type.canCreateInstance()) {
        auto* container = static_cast<SoFieldContainer*>(type.createInstance());
        container->ref();
        const bool node = type.isDerivedFrom(SoNode::getClassTypeId());
        learnt.known = true;
        learnt.nameInFiles = node ? typeNameInFiles(static_cast<SoNode*>(container))
                                  : std::string(type.getName().getString());
        const SoFieldData* data = container->getFieldData();
        for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
            const SbName name = data->getFieldName(i);
            learnt.fields.push_back(name);
            const SoField* field = data->getField(container, i);
            if (field->isOfType(SoSFNode::getClassTypeId()) || field->isOfType(SoMFNode::getClassTypeId())) {
                learnt.nodeFields.push_back(name);
            }
        }
        if (type.isDerivedFrom(SoBaseKit::getClassTypeId())) {
            learnt.catalog = static_cast<SoBaseKit*>(container)->getNodekitCatalog();
        }
        container->unref();
    }
    return facts.emplace(key, std::move(learnt)).first->second;
}

const SoNodekitCatalog* catalogOf(SoType type)
{
    return factsOf(type).catalog;
}

// Names that are the same are the same SbName of Coin's pool.
bool has(const std::vector<SbName>& names, const SbName& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool holdsDraggers(SoType type)
{
    const SoNodekitCatalog* catalog = catalogOf(type);
    // The first part is the kit itself.
    for (int part = 1; catalog != nullptr && part < catalog->getNumEntries(); ++part) {
        if (catalog->getType(part).isDerivedFrom(SoDragger::getClassTypeId())) {
            return true;
        }
    }
    return false;
}

// Where Coin finds a part of `catalog` named `name`: among its own parts,
// or else among those of its nodekit parts, theirs in turn, first found
// first.
std::pair<const SoNodekitCatalog*, int> findPart(const SoNodekitCatalog* catalog, const SbName& name,
                                                 std::vector<const SoNodekitCatalog*>& searched)
{
    const int number = catalog->getPartNumber(name);
    if (number != SO_CATALOG_NAME_NOT_FOUND) {
        return {catalog, number};
    }
    searched.push_back(catalog);
    for (int part = 0; part < catalog->getNumEntries(); ++part) {
        const SoNodekitCatalog* inner = catalogOf(catalog->getDefaultType(part));
        if (inner != nullptr && std::find(searched.begin(), searched.end(), inner) == searched.end()) {
            const auto found = findPart(inner, name, searched);
            if (found.first != nullptr) {
                return found;
            }
        }
    }
    return {nullptr, SO_CATALOG_NAME_NOT_FOUND};
}

std::string typeName(SoType type)
{
    const TypeFacts& facts = factsOf(type);
    return facts.known ? facts.nameInFiles : type.getName().getString();
}

// "a Separator", "an InterpolateFloat".
std::string withArticle(SoType type)
{
    const std::string name = typeName(type);
    return (!name.empty() && std::string("AEIOU").find(name.front()) != std::string::npos ? "an " : "a ") + name;
}

} // namespace

void NodeReadScreening::leaveFinished(std::uintptr_t frame)
{
    while (!reading_.empty() && reading_.back().frame <= frame) {
        reading_.pop_back();
    }
    while (!protos_.empty() && protos_.back().frame <= frame) {
        protos_.pop_back();
    }
    if (part_ && part_->frame <= frame) {
        part_.reset();
    }
}

std::string NodeReadScreening::nameRead(const SbName& name, std::uintptr_t caller, std::uintptr_t frame, bool vrml2)
{
    if (baseRead.contains(caller, false) || baseReadBase.contains(caller, false)) {
        return typeRead(name, frame, vrml2);
    }
    if (kitPartRead.contains(caller, false)) {
        return partNamed(name.getString(), frame);
    }
    if (fieldDeclarationRead.contains(caller, false)) {
        return fieldDeclared(name, frame);
    }
    // A binary file names a nodekit's parts as its fields.
    if (fieldRead.contains(caller, false)) {
        const std::string problem = fieldGiven(name, frame);
        return problem.empty() && !reading_.empty() && catalogOf(reading_.back().type) != nullptr
            ? partNamed(name.getString(), frame)
            : problem;
    }
    if (protoNameRead.contains(caller, false)) {
        leaveFinished(frame);
        protos_.push_back({name, frame});
    }
    return "";
}

std::string NodeReadScreening::typeRead(const SbName& name, std::uintptr_t frame, bool vrml2)
{
    leaveFinished(frame);
    static const SbName definition("DEF");
    static const SbName use("USE");
    static const SbName none("NULL");
    // The name after DEF is no type (that after USE is read elsewhere).
    if (definitionAt_ != 0 && frame < definitionAt_) {
        definitionAt_ = 0;
        reading_.push_back({SoType::badType(), frame, {}, 0});
        return "";
    }
    definitionAt_ = 0;
    if (name == definition || name == use) {
        definitionAt_ = name == definition ? frame : 0;
        reading_.push_back({SoType::badType(), frame, {}, 0});
        return "";
    }
    if (name == none) {
        part_.reset();
        return "";
    }
    for (const Proto& proto : protos_) {
        if (proto.name == name) {
            return "the PROTO " + std::string(name.getString()) + " uses itself";
        }
    }
    // A VRML 2.0 file's Shape is Coin's VRMLShape.
    const SoType vrmlType = vrml2 ? SoType::fromName(("VRML" + std::string(name.getString())).c_str())
                                  : SoType::badType();
    const SoType type = vrmlType.isBad() ? SoType::fromName(name) : vrmlType;
    reading_.push_back({type, frame, {}, 0});
    // Coin appends the node a path starts with before it knows it has one.
    if (type.isDerivedFrom(SoPath::getClassTypeId())) {
        return "holds a Path, which the viewer does not read: Coin crashes on one that starts with no node";
    }
    if (type.isDerivedFrom(SoDragger::getClassTypeId()) && holdsDraggers(type)) {
        return "holds " + withArticle(type)
            + ", a dragger made of draggers, which the viewer does not read: Coin crashes on any fault in one";
    }
    return part_ ? partGiven(type) : "";
}

std::string NodeReadScreening::partGiven(SoType type)
{
    const Part part = *part_;
    part_.reset();
    if (type.isDerivedFrom(part.type)) {
        return "";
    }
    const std::string given = type.isBad() ? "a node of a type Coin does not know" : withArticle(type);
    return "the " + part.kit + " part " + part.name + " must be a " + typeName(part.type) + ", not " + given;
}

std::string NodeReadScreening::referenceFound(const SoBase* base, std::uintptr_t frame)
{
    leaveFinished(frame);
    if (!part_ || base == nullptr) {
        return "";
    }
    return partGiven(base->getTypeId());
}

// Coin looks a part's name up as a path of parts joined by dots, each with
// an index when it is a list, and crashes on an empty name in it, on an
// index past a list's end and on a path through a part that is no nodekit.
std::string NodeReadScreening::partNamed(const std::string& name, std::uintptr_t frame)
{
    leaveFinished(frame);
    part_.reset();
    if (reading_.empty()) {
        return "";
    }
    const SoType kit = reading_.back().type;
    const std::string problemStart = "the " + typeName(kit) + " part \"" + name + "\"";
    if (name.find_first_of("[]") != std::string::npos) {
        return problemStart + " has an index, which the viewer does not read";
    }
    const SoNodekitCatalog* catalog = catalogOf(kit);
    std::size_t start = 0;
    while (catalog != nullptr) {
        const std::size_t dot = name.find('.', start);
        const bool last = dot == std::string::npos;
        const std::string step = name.substr(start, last ? std::string::npos : dot - start);
        if (step.empty()) {
            return problemStart + " names no part";
        }
        std::vector<const SoNodekitCatalog*> searched;
        const auto [owner, number] = findPart(catalog, step.c_str(), searched);
        if (owner == nullptr) {
            // Coin says so itself, and goes on.
            return last ? "" : problemStart + " goes through " + step + ", which is no part";
        }
        // Coin checks the type of a node given for a leaf part, but casts
        // the one for a part that holds others to the part's type.
        if (last) {
            if (!owner->isLeaf(number)) {
                part_ = Part{frame, typeName(kit), name, owner->getType(number)};
            }
            return "";
        }
        catalog = catalogOf(owner->getDefaultType(number));
        if (catalog == nullptr) {
            return problemStart + " goes through the part " + step + ", which is no nodekit";
        }
        start = dot + 1;
    }
    return "";
}

// Coin adds a field that a node of a type it knows declares but does not
// have to the type's own fields, for every node of the type read after it,
// each of which then has a field where there is none (the declaration of a
// field it has is left alone).
std::string NodeReadScreening::fieldDeclared(const SbName& name, std::uintptr_t frame)
{
    leaveFinished(frame);
    if (reading_.empty() || reading_.back().type.isBad()) {
        return "";
    }
    Reading& node = reading_.back();
    const TypeFacts& facts = factsOf(node.type);
    // The declarations are pairs of a field's type and its name.
    if (!facts.known || node.declared++ % 2 == 0 || has(facts.fields, name)) {
        return "";
    }
    return withArticle(node.type) + " declares the field " + name.getString() + ", which " + withArticle(node.type)
        + " does not have";
}

// A node field given twice: Coin frees the first node, and a PROTO that
// one of its fields refers to by IS still uses it.
std::string NodeReadScreening::fieldGiven(const SbName& name, std::uintptr_t frame)
{
    leaveFinished(frame);
    if (reading_.empty() || reading_.back().type.isBad()) {
        return "";
    }
    Reading& node = reading_.back();
    if (!has(factsOf(node.type).nodeFields, name)) {
        return "";
    }
    if (has(node.nodeFields, name)) {
        return withArticle(node.type) + " gives its field " + name.getString()
            + " twice, and Coin frees the first node while it may still use it";
    }
    node.nodeFields.push_back(name);
    return "";
}

std::string NodeReadScreening::stringRead(const SbString& string, std::uintptr_t caller, std::uintptr_t frame)
{
    // A name of a binary file, read before its node is told of it.
    if (nameAsStringRead.contains(caller, false)) {
        return "";
    }
    leaveFinished(frame);
    if (reading_.empty() || !reading_.back().type.isDerivedFrom(SoTexture3::getClassTypeId())) {
        return "";
    }
    if (std::string(string.getString()).find('%') == std::string::npos) {
        return "";
    }
    return "a Texture3 names a file with a % in its name, which Coin's message about a file it cannot read would "
           "take for a format";
}
