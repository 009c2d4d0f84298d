#include "Platform/core/Removal/FolderNesting.h"

#include "Platform/core/Files/FolderEntries.h"
#include "Platform/core/Files/UniqueFd.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <vector>

namespace zn {

namespace {

// Descriptors the removal holds beyond the gauge's: the folders the gauge knows to hold no folder and need
// not open (one level more), and what it opens for a moment beside its folders (a mark, a bundle's
// Contents).
constexpr int kMargin = 9;

// Whether a folder's link count tells how many folders it holds (two links and one per folder inside),
// as on the file systems whose type is named here; elsewhere (btrfs counts one link) it tells nothing.
bool countsFoldersInLinks(int folderFd) {
    struct statfs fileSystem;
    if (::fstatfs(folderFd, &fileSystem) != 0)
        return false;
    switch (fileSystem.f_type) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

enum class Entry {
    notEntered, // no folder the removal would enter
    leaf,       // one that holds no folder
    branch,     // one that may hold folders
};

// What the entry `name` of the open folder is to the gauge: a folder is one on the same mount as `top`
// that is no mount point itself, as the removal enters it.
Entry entryToGauge(int parentFd, const char* name, const struct statx& top, bool linksCountFolders) {
    struct statx entry;
    if (::statx(parentFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_NLINK | STATX_MNT_ID, &entry) != 0)
        return Entry::notEntered;
    const bool mountRoot = (entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                           (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    const bool sameMount = (entry.stx_mask & STATX_MNT_ID) == 0 || (top.stx_mask & STATX_MNT_ID) == 0 ||
                           entry.stx_mnt_id == top.stx_mnt_id;
    if (!S_ISDIR(entry.stx_mode) || mountRoot || !sameMount || entry.stx_dev_major != top.stx_dev_major ||
        entry.stx_dev_minor != top.stx_dev_minor)
        return Entry::notEntered;
    return linksCountFolders && (entry.stx_mask & STATX_NLINK) && entry.stx_nlink == 2 ? Entry::leaf
                                                                                       : Entry::branch;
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
    if (::statx(parentFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_NLINK | STATX_MNT_ID, &top) != 0 ||
        !S_ISDIR(top.stx_mode))
        return 0;
    const bool linksCountFolders = countsFoldersInLinks(parentFd);
    if (linksCountFolders && (top.stx_mask & STATX_NLINK) && top.stx_nlink == 2)
        return 0;

    // Depth first; of each folder only the names of the folders inside that may hold folders themselves
    // are kept, so the gauge's memory grows with the folders still to visit, not with the files, and where
    // link counts tell, the folders at the bottom of the tree, most of a cache, are not even opened.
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
        readFolderEntries(fd, [&](const FolderEntry& entry) {
            if ((entry.type == DT_DIR || entry.type == DT_UNKNOWN) &&
                entryToGauge(fd, entry.name, top, linksCountFolders) == Entry::branch)
                level.folders.emplace_back(entry.name);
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
