#pragma once

#include <functional>
#include <sys/types.h>

namespace zn {

// One entry of a folder as the folder lists it.
struct FolderEntry {
    const char* name;
    unsigned char type; // DT_DIR, DT_REG, ...; DT_UNKNOWN where the file system does not tell
    ino_t inode;
};

// Hands one entry of a folder to a walk. Returns false to stop reading.
using FolderEntryVisitor = std::function<bool(const FolderEntry& entry)>;

// Reads the entries of the open folder `folderFd` from its start, in the order the file system lists them,
// and hands each but "." and ".." to `visit`. It reads through the descriptor itself and keeps nothing once
// it returns: a directory stream would keep its buffer (32 KiB) for as long as the folder stays open, at
// every level of a walk that holds one folder open per level. 0, or an errno value.
int readFolderEntries(int folderFd, const FolderEntryVisitor& visit);

} // namespace zn
