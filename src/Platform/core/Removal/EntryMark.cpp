#include "Platform/core/Removal/EntryMark.h"

#include <cerrno>
#include <linux/fs.h>
#include <sys/ioctl.h>

namespace zn {

std::string markName(EntryMark mark) {
    return mark == EntryMark::appendOnly ? "append-only" : "immutable";
}

int readEntryMark(int fd, EntryMark& mark) {
    // The kernel reads and writes an int here, whatever the ioctl's declared type says.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return errno;
    mark = (flags & FS_IMMUTABLE_FL) ? EntryMark::immutable
           : (flags & FS_APPEND_FL)  ? EntryMark::appendOnly
                                     : EntryMark::none;
    return 0;
}

} // namespace zn
