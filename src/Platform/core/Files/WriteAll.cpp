/*
 * Advances through the view by each write's count. A write that returns zero ends the call with
 * EIO; retrying it could otherwise loop for ever.
 */
#include "Platform/core/Files/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace zn {

bool writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            errno = EIO;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace zn
