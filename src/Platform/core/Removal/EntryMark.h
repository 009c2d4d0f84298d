#pragma once

#include <cstddef>
#include <string>

namespace zn {

// A mark the file system keeps on an entry (as chattr sets it and lsattr shows it) that stops anyone,
// root included, from removing it, or from removing what a folder so marked holds, until root lifts it.
enum class EntryMark {
    none,
    immutable,  // "i": chattr -i lifts it
    appendOnly, // "a": chattr -a lifts it
};

// "immutable" or "append-only", as the messages name a mark.
std::string markName(EntryMark mark);

// An entry that bears such a mark, as a full path.
struct MarkedEntry {
    std::string path;
    EntryMark mark = EntryMark::none;
    bool operator==(const MarkedEntry&) const = default;
};

// An item that stayed, all or in part, because the file system marks an entry of it immutable or
// append-only: nobody removes that entry, not even the administrator pass, before root lifts the mark.
// Everything else in it went.
struct MarkedItem {
    std::string path;        // the item's `path`, as the item carried it
    MarkedEntry markedEntry; // the first marked entry met
    // The entries that stay for marks (each refused, besides the folders that stay because they hold one).
    std::size_t entriesKept = 1;
    bool operator==(const MarkedItem&) const = default;
};

// The mark of the file or folder open as `fd` (not an O_PATH descriptor), read with FS_IOC_GETFLAGS:
// 0, or an errno value (ENOTTY where the file system keeps no such flags).
int readEntryMark(int fd, EntryMark& mark);

} // namespace zn
