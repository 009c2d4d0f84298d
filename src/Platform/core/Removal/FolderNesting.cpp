#include "Platform/core/Removal/FolderNesting.h"

#include "Platform/core/Files/FolderEntries.h"
#include "Platform/core/Files/UniqueFd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <vector>

namespace zn {

namespace {

// Descriptors a walk holds beside its one folder per level: the folder holding the tree; around a move, the
// Trash's "files" and "info" and the folders the move made; and what a walk opens for a moment (a mark, a
// bundle's Contents, a folder reopened to read its access list).
constexpr std::size_t kHeldBeside = 12;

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

int openFolderToRead(int parentFd, const char* name) {
    return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

WalkReservation reserve(const FolderNesting& nesting) {
    if (nesting.error != 0)
        return {nesting.error};
    auto reservation = OpenFileBudget::shared().reserve(descriptorsToWalk(nesting.depth));
    if (!reservation)
        return {kTooDeepToCheck};
    return {0, std::move(reservation)};
}

} // namespace

std::string removalErrorDescription(int errorNumber) {
    if (errorNumber == kTooDeepToCheck)
        return "It is too deep to check: its folders nest deeper than the system lets one program keep open";
    if (errorNumber == kChangedWhileGauged)
        return "It was being moved while it was checked";
    return std::strerror(errorNumber);
}

std::size_t descriptorsToWalk(std::size_t depth) {
    return depth + kHeldBeside;
}

FolderNesting gaugeFolderNesting(int folderFd) {
    struct statx top;
    if (::statx(folderFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_NLINK | STATX_INO | STATX_MNT_ID, &top) != 0 ||
        !S_ISDIR(top.stx_mode))
        return {0, 1};
    const bool linksCountFolders = countsFoldersInLinks(folderFd);
    if (linksCountFolders && (top.stx_mask & STATX_NLINK) && top.stx_nlink == 2)
        return {0, 1};

    // Depth first. Of each folder on the way down only its identity and the names of the folders inside
    // that may hold folders themselves are kept, so the gauge's memory grows with the folders still to
    // visit, not with the files, and where link counts tell, the folders at the bottom of the tree, most of
    // a cache, are not even opened.
    struct Level {
        std::uint64_t inode = 0;
        std::vector<std::string> branches;
    };
    std::size_t deepest = 1;
    // The open folder `fd` at `depth` (1 for the top), read.
    auto read = [&](int fd, std::uint64_t inode, std::size_t depth) {
        Level level{inode, {}};
        bool holdsLeaf = false;
        readFolderEntries(fd, [&](const FolderEntry& entry) {
            if (entry.type != DT_DIR && entry.type != DT_UNKNOWN)
                return true;
            const Entry kind = entryToGauge(fd, entry.name, top, linksCountFolders);
            if (kind == Entry::branch)
                level.branches.emplace_back(entry.name);
            holdsLeaf = holdsLeaf || kind == Entry::leaf;
            return true;
        });
        deepest = std::max(deepest, depth + (holdsLeaf ? 1 : 0));
        return level;
    };

    std::vector<Level> levels;
    levels.push_back(read(folderFd, top.stx_ino, 1));
    UniqueFd current; // the folder of the last level, below the top (which is `folderFd`)
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.branches.empty()) {
            levels.pop_back();
            if (levels.size() <= 1) {
                current = UniqueFd();
                continue;
            }
            // Up through "..", so that only the folder on the way is open: it must be the one the gauge
            // came down from, or the tree was being moved meanwhile and what the gauge saw says nothing.
            UniqueFd parent(openFolderToRead(current.get(), ".."));
            struct stat info;
            if (parent.get() < 0 || ::fstat(parent.get(), &info) != 0 || info.st_ino != levels.back().inode ||
                major(info.st_dev) != top.stx_dev_major || minor(info.st_dev) != top.stx_dev_minor)
                return {kChangedWhileGauged, 0};
            current = std::move(parent);
            continue;
        }
        const std::string name = std::move(level.branches.back());
        level.branches.pop_back();
        UniqueFd child(openFolderToRead(current.get() >= 0 ? current.get() : folderFd, name.c_str()));
        struct stat info;
        if (child.get() < 0 || ::fstat(child.get(), &info) != 0)
            continue;
        Level next = read(child.get(), info.st_ino, levels.size() + 1);
        if (next.branches.empty())
            continue;
        levels.push_back(std::move(next));
        current = std::move(child);
    }
    return {0, deepest};
}

WalkReservation reserveToWalk(int folderFd) {
    return reserve(gaugeFolderNesting(folderFd));
}

WalkReservation reserveToWalk(int parentFd, const std::string& name) {
    struct stat info;
    if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))
        return {};
    const UniqueFd folder(openFolderToRead(parentFd, name.c_str()));
    return reserve(folder.get() < 0 ? FolderNesting{0, 1} : gaugeFolderNesting(folder.get()));
}

} // namespace zn
