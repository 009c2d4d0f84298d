/*
 * Opens folders and moves entries in ways that follow no symbolic link and overwrite no existing
 * name. openFolderWithoutLinks walks one component at a time, each step relative to the descriptor
 * of the step before. renameWithoutReplacing tries an atomic rename that refuses to replace and
 * falls back on linkThenUnlink.
 */
#include "Platform/core/Removal/FolderWithoutLinks.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zn {

int openFolderWithoutLinks(const std::string& path, UniqueFd& folder, const OpenedFolderVisitor& visit) {
    // A relative path, a trailing slash (except on "/" itself) or an embedded NUL, which c_str()
    // would cut short, is refused.
    if (path.empty() || path.front() != '/' || (path.size() > 1 && path.back() == '/') ||
        path.find('\0') != std::string::npos)
        return EINVAL;
    UniqueFd current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0)
        return errno;
    if (visit)
        visit(current.get(), "/");
    std::size_t start = 1;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // An empty part comes from doubled slashes, as in "/a//b"; "." and ".." would let the text
        // name a folder other than the one reached.
        if (part.empty() || part == "." || part == "..")
            return EINVAL;
        UniqueFd next(::openat(current.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            return errno; // a link on the way gives ENOTDIR (O_DIRECTORY) or ELOOP
        current = std::move(next);
        // path.substr(0, end) is the path walked so far: for "/a/b", the visitor sees "/", then
        // "/a", then "/a/b".
        if (visit)
            visit(current.get(), path.substr(0, end));
        start = end + 1;
    }
    // `folder` is set only on success, so on any error the caller's descriptor is left as it was.
    folder = std::move(current);
    return 0;
}

int linkThenUnlink(int fromFolderFd, const std::string& fromName, int toFolderFd, const std::string& toName) {
    if (::linkat(fromFolderFd, fromName.c_str(), toFolderFd, toName.c_str(), 0) != 0)
        return errno;
    if (::unlinkat(fromFolderFd, fromName.c_str(), 0) != 0) {
        const int error = errno;
        ::unlinkat(toFolderFd, toName.c_str(), 0);
        return error;
    }
    return 0;
}

int renameWithoutReplacing(int fromFolderFd, const std::string& fromName, int toFolderFd,
                           const std::string& toName) {
    if (::renameat2(fromFolderFd, fromName.c_str(), toFolderFd, toName.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // EINVAL or ENOSYS means the file system or kernel lacks RENAME_NOREPLACE; any other error,
    // EEXIST included, is final.
    if (error != EINVAL && error != ENOSYS)
        return error;
    struct stat info;
    if (::fstatat(fromFolderFd, fromName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // Folders cannot be hard-linked, so they get no fallback.
    if (S_ISDIR(info.st_mode))
        return EOPNOTSUPP;
    return linkThenUnlink(fromFolderFd, fromName, toFolderFd, toName);
}

} // namespace zn
