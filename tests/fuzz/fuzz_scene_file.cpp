// libFuzzer's entry points for the scene viewer's reading: every input is a
// scene file's bytes, read as SceneBytesTarget.h says. Built only in a
// GLUTWIN_FUZZ tree; scripts/fuzz runs it.

#include "SceneBytesTarget.h"

#include <LargeStack.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    // The viewer's own stack: its nesting limit follows the stack's size,
    // and a smaller one would let the fuzzer find overflows the viewer
    // cannot have. The fuzzer starts afresh with the same arguments.
    ensureLargeStack(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made at the first input, after the restart for the stack; its folder
    // goes when the fuzzer exits.
    static SceneBytesTarget target;
    target.run(data, size);
    return 0;
}
