#include "CoinFunction.h"

#include <dlfcn.h>
#include <link.h>

bool CoinFunction::contains(std::uintptr_t address, bool unknown)
{
    if (!looked_) {
        looked_ = true;
        void* code = dlsym(RTLD_DEFAULT, symbol_);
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
