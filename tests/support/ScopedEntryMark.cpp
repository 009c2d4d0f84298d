/*
 * Sets an immutable or append-only inode flag on an entry for the object's life and clears it on
 * destruction, through the FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls. A failure to set the flag
 * is kept as a message rather than thrown, and the destructor clears the flag only if setting it
 * succeeded.
 */
#include "support/ScopedEntryMark.h"

#include "Platform/core/Files/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <utility>

namespace zn::test {

namespace {

// Sets or clears `flag` among the entry's inode flags: 0 or an errno value.
int changeFlag(const std::string& path, int flag, bool set) {
    // O_NOFOLLOW marks the entry itself, never a link's target; O_NONBLOCK lets the open of a FIFO
    // return at once instead of waiting for a writer.
    const UniqueFd entry(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (entry.get() < 0)
        return errno;
    int flags = 0;
    if (::ioctl(entry.get(), FS_IOC_GETFLAGS, &flags) != 0)
        return errno;
    // Reading the flags first keeps every other flag of the inode, so only this one flag is set or
    // cleared.
    flags = set ? flags | flag : flags & ~flag;
    return ::ioctl(entry.get(), FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
}

} // namespace

ScopedEntryMark::ScopedEntryMark(std::string path, Mark mark)
    : path_(std::move(path)), flag_(mark == Mark::immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL) {
    const int error = changeFlag(path_, flag_, true);
    applied_ = error == 0;
    if (!applied_)
        whyNot_ =
            "cannot mark " + path_ + (mark == Mark::immutable ? " immutable" : " append-only") +
            " (it takes root and a file system that keeps such flags, as ext4 does): " + std::strerror(error);
}

ScopedEntryMark::~ScopedEntryMark() {
    if (applied_)
        changeFlag(path_, flag_, false);
}

} // namespace zn::test
