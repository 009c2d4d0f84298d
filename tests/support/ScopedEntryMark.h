#pragma once

#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/EntryMark.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>

namespace zn::test {

// Marks an entry immutable ("chattr +i") or append-only ("chattr +a") for the life of the object, then
// lifts the mark so the fixture can go. It takes root and a file system that keeps such flags, as ext4
// does: error() is why it could not, 0 when it could.
class ScopedEntryMark {
public:
    ScopedEntryMark(const std::string& path, EntryMark mark)
        : entry_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)),
          flag_(mark == EntryMark::immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL), error_(change(true)) {}
    ~ScopedEntryMark() {
        if (error_ == 0)
            change(false);
    }

    int error() const { return error_; }

private:
    // Sets or clears the flag among the entry's inode flags: 0 or an errno value.
    int change(bool set) const {
        int flags = 0;
        if (entry_.get() < 0 || ::ioctl(entry_.get(), FS_IOC_GETFLAGS, &flags) != 0)
            return errno;
        flags = set ? flags | flag_ : flags & ~flag_;
        return ::ioctl(entry_.get(), FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
    }

    UniqueFd entry_;
    int flag_;
    int error_;
};

} // namespace zn::test
