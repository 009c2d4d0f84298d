/*
 * Sizes a listed entry by its allocated disk space: one lstat for anything but a folder, and for a
 * folder a tree walk summing the blocks of its regular files.
 */
#include "Platform/core/Files/ItemSize.h"

#include "Platform/core/Files/TreeWalk.h"

#include <sys/stat.h>

namespace zn {

std::optional<std::int64_t> listedFileSize(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    // st_blocks counts 512-byte units whatever the file system's block size: 8 blocks give 4096
    // bytes.
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

std::optional<std::int64_t> listedItemSize(const std::string& path) {
    if (!isFolderEntry(path))
        return listedFileSize(path);
    // A missing entry is not a folder, so it goes to listedFileSize and gives none.
    return allocatedSizeOfTree(path);
}

bool isFolderEntry(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace zn
