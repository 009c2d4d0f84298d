#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/statvfs.h>

namespace zn {

// Capacity figures of the volume that holds a path. Injected, so tests can supply any figures.
class VolumeInfo {
public:
    struct FileSystemSize {
        bool readable = false;
        std::string errorDescription; // when not readable
        std::optional<std::int64_t> totalBytes;
        std::optional<std::int64_t> freeBytes;
    };
    struct Capacities {
        bool readable = false;
        std::string errorDescription; // when not readable
        // Space the system could make available for important work; Linux has no such figure.
        std::optional<std::int64_t> availableForImportantUsage;
        std::optional<std::int64_t> available;
    };

    virtual ~VolumeInfo() = default;
    virtual FileSystemSize fileSystemSize(const std::string& path) const = 0;
    virtual Capacities capacities(const std::string& path) const = 0;
};

// The figures as df(1) counts them from statvfs(3). Free is what an ordinary user may still fill
// (f_bavail); what files take is every block less the free ones (f_blocks - f_bfree); the size is the sum
// of the two. The blocks kept for the administrator are neither, so they never show as used.
class StatvfsVolumeInfo final : public VolumeInfo {
public:
    // statvfs(3) itself, or a stand-in with its signature and errno convention.
    using Reader = std::function<int(const char* path, struct statvfs* info)>;

    explicit StatvfsVolumeInfo(Reader read = ::statvfs);

    FileSystemSize fileSystemSize(const std::string& path) const override;
    Capacities capacities(const std::string& path) const override;

private:
    Reader read_;
};

} // namespace zn
