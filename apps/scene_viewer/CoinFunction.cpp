#include "CoinFunction.h"

#include <Inventor/SoDB.h>

#include <dlfcn.h>
#include <link.h>

namespace {

// Coin's library itself: a search of it alone takes microseconds, where one
// through every library the process has loaded takes a millisecond.
void* coinLibrary()
{
    static void* const library = [] {
        Dl_info info{};
        void* code = reinterpret_cast<void*>(&SoDB::isInitialized);
        return dladdr(code, &info) != 0 && info.dli_fname != nullptr ? dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD)
                                                                     : nullptr;
    }();
    return library;
}

} // namespace

bool CoinFunction::contains(std::uintptr_t address, bool unknown)
{
    if (!looked_) {
        looked_ = true;
        void* code = coinLibrary() == nullptr ? nullptr : dlsym(coinLibrary(), symbol_);
        Dl_info info{};
        void* entry = nullptr;
        if (code != nullptr && dladdr1(code, &info, &entry, RTLD_DL_SYMENT) != 0 && entry != nullptr) {
            first_ = reinterpret_cast<std::uintptr_t>(code);
            end_ = first_ + static_cast<const ElfW(Sym)*>(entry)->st_size;
            found_ = true;
        }
    }
    return found_ ? address >= first_ && address < end_ : unknown;
}
