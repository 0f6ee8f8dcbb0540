#include "ReadingConfinement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <seccomp.h>
#include <sys/socket.h>

namespace {

// What would let an open call write: the two access modes that write, and
// the flags that make or empty a file.
struct WritingOpen {
    scmp_datum_t mask;
    scmp_datum_t value;
};

constexpr WritingOpen writingOpens[] = {
    {O_ACCMODE, O_WRONLY},
    {O_ACCMODE, O_RDWR},
    {O_CREAT, O_CREAT},
    {O_TRUNC, O_TRUNC},
};

} // namespace

std::string confineToReading()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr) {
        return "seccomp is not available";
    }
    const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
    int failed = 0;
    failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(execve), 0);
    failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(execveat), 0);
    failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(socket), 1, SCMP_A0(SCMP_CMP_NE, AF_UNIX));
    failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(socketpair), 1, SCMP_A0(SCMP_CMP_NE, AF_UNIX));
    failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(creat), 0);
    for (const WritingOpen& open : writingOpens) {
        failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(open), 1,
                                   SCMP_A1(SCMP_CMP_MASKED_EQ, open.mask, open.value));
        failed |= seccomp_rule_add(filter, refuse, SCMP_SYS(openat), 1,
                                   SCMP_A2(SCMP_CMP_MASKED_EQ, open.mask, open.value));
    }
    // Its flags lie in a structure the filter cannot read: the C library
    // falls back on openat when it is not there.
    failed |= seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0);
    // The threads started before the filter (Mesa's, for a picture) get it
    // too: they share the memory a hijacked reader could write.
    failed |= seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    if (failed != 0) {
        seccomp_release(filter);
        return "the system call filter cannot be made";
    }
    // Without it, loading a filter needs privileges the viewer has no use
    // for; with it, no program this process starts can gain any.
    const int loaded = seccomp_load(filter);
    seccomp_release(filter);
    if (loaded != 0) {
        return std::string("the system call filter cannot be loaded (") + std::strerror(-loaded) + ")";
    }
    return "";
}
