#ifndef TESTS_FUZZ_SEEDSCENES_H
#define TESTS_FUZZ_SEEDSCENES_H

#include <vector>

// The fuzzer's seed scenes: small files that between them use the node kinds
// of Inventor, VRML 1.0 and VRML 2.0 that the viewer reads, valid as they
// stand, so that the fuzzer's mutations start from files that reach Coin's
// reader, the graph checks and the summary. Included files, textures and
// URLs are named but missing. write_fuzz_seeds.cpp writes each scene as it
// is here and compressed with gzip, and an Inventor scene also as Coin's
// SoWriteAction writes it, in ASCII and in binary, each also compressed (a
// VRML 1.0 scene in ASCII only).
struct SeedScene {
    // inventorText: Inventor that stays as written here (and compressed).
    enum class Format { inventor, inventorText, vrml1, vrml2 };
    // The file's name without its extension.
    const char* name;
    Format format;
    const char* text;
};

const std::vector<SeedScene>& seedScenes();

#endif
