#pragma once

#include <string>

namespace zn {

// A mark the file system keeps on an entry (as chattr sets it and lsattr shows it) that stops anyone,
// root included, from removing it, or from removing what a folder so marked holds, until root lifts it.
enum class EntryMark {
    none,
    immutable,  // "i": chattr -i lifts it
    appendOnly, // "a": chattr -a lifts it
};

// An entry that bears such a mark, as a full path.
struct MarkedEntry {
    std::string path;
    EntryMark mark = EntryMark::none;
    bool operator==(const MarkedEntry&) const = default;
};

// The mark of the file or folder open as `fd` (not an O_PATH descriptor), read with FS_IOC_GETFLAGS:
// 0, or an errno value (ENOTTY where the file system keeps no such flags).
int readEntryMark(int fd, EntryMark& mark);

} // namespace zn
