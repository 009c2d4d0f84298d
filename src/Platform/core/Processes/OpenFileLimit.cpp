#include "Platform/core/Processes/OpenFileLimit.h"

#include <atomic>
#include <cstdio>

namespace zn {

namespace {

// Written before any thread starts, read by any.
std::atomic<rlim_t> givenSoftLimit{RLIM_INFINITY};
std::atomic<bool> raised{false};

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
    givenSoftLimit = limit.rlim_cur;
    struct rlimit higher = limit;
    higher.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &higher) == 0) {
        raised = true;
        return;
    }
    // An unlimited hard limit cannot be the soft one: the kernel caps descriptors at fs.nr_open.
    const rlim_t ceiling = systemDescriptorCeiling();
    if (ceiling == RLIM_INFINITY || ceiling <= limit.rlim_cur || ceiling >= limit.rlim_max)
        return;
    higher.rlim_cur = ceiling;
    raised = ::setrlimit(RLIMIT_NOFILE, &higher) == 0;
}

std::optional<rlim_t> openFileLimitGiven() {
    if (!raised)
        return std::nullopt;
    return givenSoftLimit.load();
}

} // namespace zn
