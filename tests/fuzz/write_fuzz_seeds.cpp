// Writes the fuzzer's seed corpus (SeedScenes.h) into a folder, and, when
// asked, a libFuzzer dictionary of the words of Coin's file formats, taken
// from Coin's own type system: every node and engine type that it can make,
// their fields, enum values, engine outputs and nodekit parts, the field
// types, and the keywords and headers of the formats.
//
// Usage: write_fuzz_seeds FOLDER [DICTIONARY]
// Exits with 1 when a seed cannot be read back or a file cannot be written,
// 2 on a wrong command line.

#include "SeedScenes.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/engines/SoEngine.h>
#include <Inventor/engines/SoOutputData.h>
#include <Inventor/errors/SoError.h>
#include <Inventor/fields/SoField.h>
#include <Inventor/fields/SoFieldData.h>
#include <Inventor/fields/SoMFEnum.h>
#include <Inventor/fields/SoSFEnum.h>
#include <Inventor/lists/SoTypeList.h>
#include <Inventor/nodekits/SoBaseKit.h>
#include <Inventor/nodekits/SoNodeKit.h>
#include <Inventor/nodekits/SoNodekitCatalog.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace {

// Coin's complaints while a seed is read back; shown only if it fails.
std::string coinMessages;

void keepMessage(const SoError* error, void*)
{
    coinMessages += std::string(error->getDebugString().getString()) + "\n";
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeGzipped(const std::string& path, const std::string& bytes)
{
    gzFile file = gzopen(path.c_str(), "wb9");
    const bool written = file != nullptr
        && gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) == static_cast<int>(bytes.size());
    if (file == nullptr || gzclose(file) != Z_OK || !written) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The scene that Coin reads from `bytes`, referenced once; throws when
// there is none, so that no seed is a file that Coin cannot read at all.
SoSeparator* readBack(const std::string& name, const std::string& bytes)
{
    SoInput input;
    input.setBuffer(bytes.data(), bytes.size());
    coinMessages.clear();
    SoSeparator* root = SoDB::readAll(&input);
    if (root == nullptr) {
        throw std::runtime_error(name + ": Coin cannot read it:\n" + coinMessages);
    }
    root->ref();
    return root;
}

// The scene as SoWriteAction writes it, under `header` when not empty; read
// back, since Coin's writer does not always write what its reader reads.
std::string written(const std::string& name, SoNode* root, bool binary, const char* header = "")
{
    SoOutput output;
    output.setBinary(binary ? TRUE : FALSE);
    if (*header != '\0') {
        output.setHeaderString(header);
    }
    output.setBuffer(std::malloc(4096), 4096, std::realloc);
    SoWriteAction(&output).apply(root);
    void* buffer = nullptr;
    size_t size = 0;
    output.getBuffer(buffer, size);
    std::string bytes(static_cast<const char*>(buffer), size);
    std::free(buffer);
    readBack(name, bytes)->unref();
    return bytes;
}

// Each seed as it is and compressed.
void writeBoth(const std::string& path, const std::string& bytes)
{
    writeFile(path, bytes);
    writeGzipped(path + ".gz", bytes);
}

void writeSeeds(const std::string& folder)
{
    for (const SeedScene& scene : seedScenes()) {
        const std::string base = folder + "/" + scene.name;
        const std::string text = scene.text;
        SoSeparator* root = readBack(scene.name, text);
        switch (scene.format) {
        case SeedScene::Format::inventor:
            writeBoth(base + ".iv", text);
            writeBoth(base + ".written.iv", written(base + ".written.iv", root, false));
            writeBoth(base + ".binary.iv", written(base + ".binary.iv", root, true));
            break;
        case SeedScene::Format::inventorText: writeBoth(base + ".iv", text); break;
        case SeedScene::Format::vrml1:
            writeBoth(base + ".wrl", text);
            writeFile(base + ".written.wrl", written(base + ".written.wrl", root, false, "#VRML V1.0 ascii"));
            break;
        case SeedScene::Format::vrml2: writeBoth(base + ".wrl", text); break;
        }
        root->unref();
    }
}

// The names of an enum field's values (bit masks are enums too).
template <typename EnumField>
void addEnumWords(const SoField* field, std::set<std::string>& words)
{
    if (!field->isOfType(EnumField::getClassTypeId())) {
        return;
    }
    const auto* enumField = static_cast<const EnumField*>(field);
    for (int e = 0; e < enumField->getNumEnums(); ++e) {
        SbName name;
        enumField->getEnum(e, name);
        words.insert(name.getString());
    }
}

void addFieldWords(const SoFieldContainer& container, std::set<std::string>& words)
{
    const SoFieldData* fields = container.getFieldData();
    for (int i = 0; fields != nullptr && i < fields->getNumFields(); ++i) {
        words.insert(fields->getFieldName(i).getString());
        const SoField* field = fields->getField(&container, i);
        addEnumWords<SoSFEnum>(field, words);
        addEnumWords<SoMFEnum>(field, words);
    }
}

void addTypeWords(SoType base, std::set<std::string>& words)
{
    SoTypeList types;
    SoType::getAllDerivedFrom(base, types);
    for (int i = 0; i < types.getLength(); ++i) {
        const std::string name = types[i].getName().getString();
        words.insert(name);
        // VRML 2.0 files name Coin's VRML nodes without the prefix.
        if (name.rfind("VRML", 0) == 0) {
            words.insert(name.substr(4));
        }
        if (!types[i].canCreateInstance()) {
            continue;
        }
        auto* instance = static_cast<SoFieldContainer*>(types[i].createInstance());
        instance->ref();
        addFieldWords(*instance, words);
        if (instance->isOfType(SoEngine::getClassTypeId())) {
            const SoEngineOutputData* outputs = static_cast<SoEngine*>(instance)->getOutputData();
            for (int o = 0; outputs != nullptr && o < outputs->getNumOutputs(); ++o) {
                words.insert(outputs->getOutputName(o).getString());
            }
        }
        if (instance->isOfType(SoBaseKit::getClassTypeId())) {
            const SoNodekitCatalog* catalog = static_cast<SoBaseKit*>(instance)->getNodekitCatalog();
            for (int p = 0; p < catalog->getNumEntries(); ++p) {
                words.insert(catalog->getName(p).getString());
            }
        }
        instance->unref();
    }
}

std::string dictionaryEntry(const std::string& word)
{
    std::string entry = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || byte < 0x20 || byte >= 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            entry += escaped;
        } else {
            entry += c;
        }
    }
    return entry + "\"\n";
}

void writeDictionary(const std::string& path)
{
    std::set<std::string> words = {
        "#Inventor V2.1 ascii\n",
        "#Inventor V2.1 binary\n",
        "#Inventor V2.0 ascii\n",
        "#Inventor V1.0 ascii\n",
        "#VRML V1.0 ascii\n",
        "#VRML V2.0 utf8\n",
        "DEF",
        "USE",
        "PROTO",
        "EXTERNPROTO",
        "IS",
        "ROUTE",
        "TO",
        "fields",
        "isA",
        "field",
        "exposedField",
        "eventIn",
        "eventOut",
        "TRUE",
        "FALSE",
        "NULL",
        "{",
        "}",
        "[",
        "]",
        "\"",
        "#",
        ".",
        "=",
        "\x1f\x8b\x08",
    };
    addTypeWords(SoNode::getClassTypeId(), words);
    addTypeWords(SoEngine::getClassTypeId(), words);
    SoTypeList fieldTypes;
    SoType::getAllDerivedFrom(SoField::getClassTypeId(), fieldTypes);
    for (int i = 0; i < fieldTypes.getLength(); ++i) {
        words.insert(fieldTypes[i].getName().getString());
    }
    words.erase("");
    std::string dictionary = "# Written by write_fuzz_seeds from Coin's types: a word of its formats a line.\n";
    for (const std::string& word : words) {
        dictionary += dictionaryEntry(word);
    }
    writeFile(path, dictionary);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: write_fuzz_seeds FOLDER [DICTIONARY]\n");
        return 2;
    }
    SoDB::init();
    SoNodeKit::init();
    SoInteraction::init();
    SoError::setHandlerCallback(keepMessage, nullptr);
    try {
        writeSeeds(argv[1]);
        if (argc == 3) {
            writeDictionary(argv[2]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
