#include "CoinLibraries.h"

#include <cstdlib>

void nameCoinsRuntimeLibraries()
{
    // The sonames of Debian 12's zlib1g, libsimage20, libfreetype6 and
    // libfontconfig1.
    setenv("COIN_ZLIB_LIBNAME", "libz.so.1", 0);
    setenv("COIN_SIMAGE_LIBNAME", "libsimage.so.20", 0);
    setenv("COIN_FREETYPE2_LIBNAME", "libfreetype.so.6", 0);
    setenv("COIN_FONTCONFIG_LIBNAME", "libfontconfig.so.1", 0);
}
