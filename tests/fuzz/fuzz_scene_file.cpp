// libFuzzer's entry points for the scene viewer's reading: every input is a
// scene file's bytes, read as SceneBytesTarget.h says. Built only in a
// GLUTWIN_FUZZ tree; scripts/fuzz runs it.

#include "SceneBytesTarget.h"

#include <cstddef>
#include <cstdint>

// Each input is read on libFuzzer's own thread, with the stack it has: the
// viewer's nesting limits follow the stack of the thread that reads
// (readerStackBytes), so that they are the viewer's own scaled down.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made at the first input; its folder goes when the fuzzer exits.
    static SceneBytesTarget target;
    target.run(data, size);
    return 0;
}
