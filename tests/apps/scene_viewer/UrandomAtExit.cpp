// Loaded into the viewer (LD_PRELOAD) by its tests, as any other library of
// the process would be: as the process ends, after the viewer has read its
// scene, it reads 16 bytes of /dev/urandom through the C library's fopen
// and says on standard error how many it got.

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

__attribute__((destructor)) void readUrandomAtExit()
{
    char bytes[16];
    std::FILE* device = std::fopen("/dev/urandom", "rb");
    const std::size_t got = device == nullptr ? 0 : std::fread(bytes, 1, sizeof bytes, device);
    if (device != nullptr) {
        std::fclose(device);
    }
    const std::string line = "urandom: " + std::to_string(got) + " bytes\n";
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) {
        return;
    }
}

} // namespace
