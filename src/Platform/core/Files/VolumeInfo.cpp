/*
 * Turns statvfs block counts into saturated byte counts through the injected reader. Both methods
 * fail the same way: a nonzero return leaves readable false and records errno's text.
 */
#include "Platform/core/Files/VolumeInfo.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace zn {

namespace {

constexpr auto kMostBytes = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());

// Saturates: a product that overflows, or that exceeds the int64 range, gives the int64 maximum.
std::int64_t bytes(unsigned long long blocks, unsigned long long blockSize) {
    unsigned long long product = 0;
    if (__builtin_mul_overflow(blocks, blockSize, &product) || product > kMostBytes)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(product);
}

} // namespace

StatvfsVolumeInfo::StatvfsVolumeInfo(Reader read) : read_(std::move(read)) {}

VolumeInfo::FileSystemSize StatvfsVolumeInfo::fileSystemSize(const std::string& path) const {
    FileSystemSize result;
    struct statvfs info {};
    if (read_(path.c_str(), &info) != 0) {
        result.errorDescription = std::strerror(errno);
        return result;
    }
    result.readable = true;
    // Clamped to zero if f_bfree exceeds f_blocks. Example: f_blocks 1000, f_bfree 300, f_bavail
    // 250 and f_frsize 4096 give 700 used blocks, a total of 950 × 4096 = 3891200 bytes and
    // 1024000 free bytes.
    const unsigned long long usedBlocks = info.f_blocks > info.f_bfree ? info.f_blocks - info.f_bfree : 0;
    unsigned long long countedBlocks = 0;
    if (__builtin_add_overflow(usedBlocks, info.f_bavail, &countedBlocks))
        countedBlocks = std::numeric_limits<unsigned long long>::max();
    result.totalBytes = bytes(countedBlocks, info.f_frsize);
    result.freeBytes = bytes(info.f_bavail, info.f_frsize);
    return result;
}

VolumeInfo::Capacities StatvfsVolumeInfo::capacities(const std::string& path) const {
    Capacities result;
    struct statvfs info {};
    if (read_(path.c_str(), &info) != 0) {
        result.errorDescription = std::strerror(errno);
        return result;
    }
    result.readable = true;
    // availableForImportantUsage stays unset here.
    result.available = bytes(info.f_bavail, info.f_frsize);
    return result;
}

} // namespace zn
