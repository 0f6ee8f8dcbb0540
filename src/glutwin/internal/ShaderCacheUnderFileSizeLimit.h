#ifndef GLUTWIN_INTERNAL_SHADERCACHEUNDERFILESIZELIMIT_H
#define GLUTWIN_INTERNAL_SHADERCACHEUNDERFILESIZELIMIT_H

namespace glutwin {

// Turns Mesa's shader cache off for a process started under a limit on the
// size of its files (`ulimit -f`), unless the user chose otherwise
// (MESA_SHADER_CACHE_DISABLE set). Mesa makes a cache index of over a
// megabyte as it makes the first context, and appends to its cache files
// as it compiles: past the limit the kernel ends the process (SIGXFSZ) at
// its start, or, the signal ignored, leaves part of an entry, which llvmpipe
// loads in a later run and aborts on. A cache only saves time. Call before
// the first OpenGL context is made.
void keepShaderCacheWithinFileSizeLimit();

} // namespace glutwin

#endif
