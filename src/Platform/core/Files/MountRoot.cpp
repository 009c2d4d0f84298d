/*
 * Asks statx for the mount-root attribute of an entry, neither following a final link nor
 * triggering an automount.
 */
#include "Platform/core/Files/MountRoot.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace zn {

bool isMountRoot(const char* path) {
    struct statx status;
    // The mask tells whether the kernel reported the attribute at all; when it did not, the flag's
    // absence means nothing and the answer is false.
    return ::statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, 0, &status) == 0 &&
           (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

} // namespace zn
