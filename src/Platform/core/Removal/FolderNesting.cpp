#include "Platform/core/Removal/FolderNesting.h"

#include "Platform/core/Files/FolderEntries.h"
#include "Platform/core/Files/UniqueFd.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace zn {

namespace {

// Descriptors a removal opens for a moment beside its folders (an entry's mark, a bundle's Contents).
constexpr int kMargin = 8;

// A folder of the same mount as `top` that is no mount point itself: one the removal would enter.
bool isFolderToEnter(int parentFd, const char* name, const struct statx& top) {
    struct statx entry;
    if (::statx(parentFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MNT_ID, &entry) !=
        0)
        return false;
    const bool mountRoot = (entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                           (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    const bool sameMount = (entry.stx_mask & STATX_MNT_ID) == 0 || (top.stx_mask & STATX_MNT_ID) == 0 ||
                           entry.stx_mnt_id == top.stx_mnt_id;
    return S_ISDIR(entry.stx_mode) && !mountRoot && sameMount && entry.stx_dev_major == top.stx_dev_major &&
           entry.stx_dev_minor == top.stx_dev_minor;
}

} // namespace

std::string removalErrorDescription(int errorNumber) {
    if (errorNumber == kTooDeepToCheck)
        return "It is too deep to check: its folders nest deeper than the system lets one program keep open";
    return std::strerror(errorNumber);
}

int gaugeFolderNesting(int parentFd, const std::string& name) {
    std::vector<UniqueFd> margin;
    for (int count = 0; count < kMargin; ++count) {
        margin.emplace_back(::fcntl(parentFd, F_DUPFD_CLOEXEC, 0));
        if (margin.back().get() < 0)
            return errno == EMFILE ? kTooDeepToCheck : 0;
    }
    struct statx top;
    if (::statx(parentFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MNT_ID,
                &top) != 0 ||
        !S_ISDIR(top.stx_mode))
        return 0;

    // Depth first; of each folder only the names of the folders inside are kept, so the gauge's memory
    // grows with the folders still to visit, not with the files.
    struct Level {
        UniqueFd fd;
        std::vector<std::string> folders;
    };
    std::vector<Level> levels;
    auto enter = [&](int containerFd, const char* folder) {
        const int fd = ::openat(containerFd, folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return errno == EMFILE ? kTooDeepToCheck : 0;
        Level level{UniqueFd(fd), {}};
        readFolderEntries(fd, [&](const char* entry, unsigned char type) {
            if ((type == DT_DIR || type == DT_UNKNOWN) && isFolderToEnter(fd, entry, top))
                level.folders.emplace_back(entry);
            return true;
        });
        levels.push_back(std::move(level));
        return 0;
    };
    if (int error = enter(parentFd, name.c_str()))
        return error;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.folders.empty()) {
            levels.pop_back();
            continue;
        }
        const std::string folder = std::move(level.folders.back());
        level.folders.pop_back();
        if (int error = enter(level.fd.get(), folder.c_str()))
            return error;
    }
    return 0;
}

} // namespace zn
