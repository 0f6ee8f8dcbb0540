/*
 * Turns a finite soft file size limit into an environment setting for Mesa.
 */
#include "ShaderCacheUnderFileSizeLimit.h"

#include <cstdlib>
#include <sys/resource.h>

namespace glutwin {

void keepShaderCacheWithinFileSizeLimit()
{
    // If getrlimit fails, nothing changes; setenv's final 0 keeps an existing value.
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    }
}

} // namespace glutwin
