/*
 * Records the folders made during one operation and, on destruction, removes them newest first
 * wherever the name in the held parent still shows the same directory, judged by device and inode.
 */
#include "Platform/core/Removal/MadeFolders.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace zn {

MadeFolders::~MadeFolders() {
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
        struct stat info;
        if (::fstatat(made->parent.get(), made->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_dev != made->device || info.st_ino != made->inode)
            continue;
        // Fails, and so keeps the folder, unless it is empty.
        ::unlinkat(made->parent.get(), made->name.c_str(), AT_REMOVEDIR);
    }
}

void MadeFolders::note(int parentFd, const std::string& name, int folderFd) {
    struct stat info;
    // The descriptor is duplicated so that the record stays usable after the caller closes its
    // own.
    UniqueFd parent(::fcntl(parentFd, F_DUPFD_CLOEXEC, 0));
    if (parent.get() < 0 || ::fstat(folderFd, &info) != 0)
        return; // unknown, so kept
    made_.push_back({std::move(parent), name, info.st_dev, info.st_ino});
}

} // namespace zn
