/*
 * Walks a tree with fts, following no link below the root and never changing the working folder,
 * and turns each node into a TreeEntry for a visitor whose answer goes on, skips a folder's
 * contents or stops. Hidden entries are passed over with their contents, and an option keeps the
 * walk out of other mounts, judged by device number and by the mount-root mark. The root is never
 * handed to the visitor; it only gives the device the rest is compared with. allocatedSizeOfTree
 * sums the allocated blocks of the files the walk reaches.
 */
#include "Platform/core/Files/TreeWalk.h"

#include "Models/CleanableItem.h"
#include "Platform/core/Files/MountRoot.h"

#include <fts.h>
#include <sys/stat.h>

namespace zn {

namespace {

// Links, dangling or not, count as links and never as what they point to; a folder that cannot be
// read, a failed read and a failed status call all count as unreadable.
TreeEntry::Kind kindOf(const FTSENT* node) {
    switch (node->fts_info) {
    case FTS_F:
        return TreeEntry::Kind::file;
    case FTS_D:
        return TreeEntry::Kind::folder;
    case FTS_SL:
    case FTS_SLNONE:
        return TreeEntry::Kind::symlink;
    case FTS_DNR:
    case FTS_ERR:
    case FTS_NS:
        return TreeEntry::Kind::unreadable;
    default:
        return TreeEntry::Kind::other;
    }
}

bool leavesRootMount(const FTSENT* node, dev_t rootDevice) {
    if (node->fts_info == FTS_NS || node->fts_info == FTS_ERR)
        return false; // nothing is known of it, and nothing below it is read
    // A different device catches ordinary mounts; the mount-root mark catches a bind mount of the
    // same file system, whose device matches.
    return node->fts_statp->st_dev != rootDevice || isMountRoot(node->fts_accpath);
}

} // namespace

void walkTree(const std::string& root, const std::function<WalkAction(const TreeEntry&)>& visit,
              WalkOptions options) {
    char* roots[] = {const_cast<char*>(root.c_str()), nullptr};
    // FTS_COMFOLLOW: the root may be reached through a link; nothing below it is followed.
    FTS* walk =
        ::fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR | (options.followRootLink ? FTS_COMFOLLOW : 0), nullptr);
    if (!walk)
        return;
    dev_t rootDevice = 0;
    while (FTSENT* node = ::fts_read(walk)) {
        if (node->fts_level == FTS_ROOTLEVEL) {
            // fts hands back the root first, so its device is known before any entry is compared
            // with it.
            rootDevice = node->fts_statp->st_dev;
            continue;
        }
        // A folder comes back a second time after its contents (FTS_DP), and a folder that leads
        // back to one of its parents comes as FTS_DC; neither is a new entry.
        if (node->fts_info == FTS_DP || node->fts_info == FTS_DC)
            continue;
        // Marking a hidden folder FTS_SKIP keeps fts from reading its contents at all.
        if (node->fts_name[0] == '.' || (options.stayOnRootMount && leavesRootMount(node, rootDevice))) {
            ::fts_set(walk, node, FTS_SKIP);
            continue;
        }
        TreeEntry entry;
        entry.path = node->fts_path;
        entry.name = node->fts_name;
        entry.kind = kindOf(node);
        entry.depth = node->fts_level;
        // Unreadable nodes keep the default size and date, even a folder whose status fts did read
        // but whose contents it could not.
        if (node->fts_statp && entry.kind != TreeEntry::Kind::unreadable) {
            entry.size = node->fts_statp->st_size;
            // st_blocks counts 512-byte units, as in listedFileSize.
            entry.allocatedBytes = static_cast<std::int64_t>(node->fts_statp->st_blocks) * 512;
            entry.modified = node->fts_statp->st_mtim.tv_sec;
            entry.modifiedNanoseconds = node->fts_statp->st_mtim.tv_nsec;
        }
        WalkAction action = visit(entry);
        if (action == WalkAction::stop)
            break;
        if (action == WalkAction::skipDescendants)
            ::fts_set(walk, node, FTS_SKIP);
    }
    ::fts_close(walk);
}

std::int64_t allocatedSizeOfTree(const std::string& root, std::stop_token stop, WalkOptions options) {
    std::int64_t total = 0;
    walkTree(
        root,
        [&](const TreeEntry& entry) {
            // The stop token is checked before each entry, so a cancel takes effect at the next
            // entry rather than at the end of the walk.
            if (stop.stop_requested())
                return WalkAction::stop;
            // Only regular files add to the total; folders' own blocks and links are not counted.
            if (entry.kind == TreeEntry::Kind::file)
                total = saturatingAdd(total, entry.allocatedBytes);
            return WalkAction::proceed;
        },
        options);
    return total;
}

} // namespace zn
