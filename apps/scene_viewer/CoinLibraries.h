#ifndef APPS_SCENE_VIEWER_COINLIBRARIES_H
#define APPS_SCENE_VIEWER_COINLIBRARIES_H

// Coin loads zlib (for compressed files), its image library simage (for
// every texture read from a file), FreeType and fontconfig (for text) when
// it first needs them, but looks for them only under the names that Debian's
// development packages provide (libz.so, libsimage.so, ...). This names the
// run-time libraries instead, each through Coin's environment variable and
// only where the user has not set that variable. Call before Inventor
// reads or draws anything.
void nameCoinsRuntimeLibraries();

#endif
