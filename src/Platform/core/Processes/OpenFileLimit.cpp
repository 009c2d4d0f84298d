#include "Platform/core/Processes/OpenFileLimit.h"

#include <cstdio>
#include <sys/resource.h>

namespace zn {

namespace {

// The most descriptors the kernel lets one process have (fs.nr_open); none when it cannot be read.
rlim_t systemDescriptorCeiling() {
    std::FILE* file = std::fopen("/proc/sys/fs/nr_open", "re");
    if (!file)
        return RLIM_INFINITY;
    unsigned long long value = 0;
    const bool read = std::fscanf(file, "%llu", &value) == 1;
    std::fclose(file);
    return read && value > 0 ? static_cast<rlim_t>(value) : RLIM_INFINITY;
}

} // namespace

void raiseOpenFileLimitToHardLimit() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    struct rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
        return;
    // An unlimited hard limit cannot be the soft one: the kernel caps descriptors at fs.nr_open.
    const rlim_t ceiling = systemDescriptorCeiling();
    if (ceiling == RLIM_INFINITY || ceiling <= limit.rlim_cur || ceiling >= limit.rlim_max)
        return;
    raised.rlim_cur = ceiling;
    ::setrlimit(RLIMIT_NOFILE, &raised);
}

} // namespace zn
