#ifndef APPS_SCENE_VIEWER_COINFUNCTION_H
#define APPS_SCENE_VIEWER_COINFUNCTION_H

#include <cstdint>

// The machine code of one of Coin's functions, found by its symbol, so that
// the viewer's input can tell which of Coin's functions called it: Coin's
// reader asks the same virtual read for a count and for a number, or for a
// node's type and a nodekit part's name. The dynamic linker looks the
// symbol up once, at the first question (the look-up takes a while).
class CoinFunction {
public:
    // `symbol` is the function's mangled name; it must outlive this.
    explicit CoinFunction(const char* symbol)
        : symbol_(symbol)
    {}

    // Whether the code at `address` is this function's. Without the symbol
    // (another build of Coin), `unknown`.
    bool contains(std::uintptr_t address, bool unknown);

private:
    const char* symbol_;
    bool looked_ = false;
    bool found_ = false;
    std::uintptr_t first_ = 0;
    std::uintptr_t end_ = 0;
};

#endif
