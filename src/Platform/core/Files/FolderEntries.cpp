/*
 * Reads a folder's entries straight from its open descriptor with getdents64, in batches through a
 * stack buffer, handing each record to the visitor until the folder ends or the visitor stops.
 */
#include "Platform/core/Files/FolderEntries.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace zn {

int readFolderEntries(int folderFd, const FolderEntryVisitor& visit) {
    // Rewinding first lets the same descriptor be read again from its first entry, whatever an
    // earlier read left.
    if (::lseek(folderFd, 0, SEEK_SET) < 0)
        return errno;
    alignas(struct dirent64) char buffer[32768];
    while (true) {
        const ssize_t size = ::getdents64(folderFd, buffer, sizeof buffer);
        if (size < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (size == 0)
            return 0;
        for (ssize_t offset = 0; offset < size;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
            // Records vary in length, so d_reclen gives the step to the next one; it is taken
            // before any skip so that "." and ".." cannot stall the loop.
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            // A visitor's false ends the read as a success (0), not as an error.
            if (!visit({name, entry->d_type, static_cast<ino_t>(entry->d_ino)}))
                return 0;
        }
    }
}

} // namespace zn
