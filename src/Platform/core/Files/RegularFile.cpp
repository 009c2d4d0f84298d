/*
 * Both readers share one routine: it opens without blocking, checks through fstat on that same
 * descriptor that the item is a regular file, then reads up to the limit in a loop that retries
 * interruptions and accepts a file that shrinks meanwhile. A whole read refuses a file over the
 * limit; a head read takes its first bytes.
 */
#include "Platform/core/Files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {

namespace {

enum class Extent { whole, head };

std::optional<std::string> read(const std::string& path, std::size_t limit, Extent extent) {
    // O_NONBLOCK keeps an open of a named pipe from waiting, O_NOCTTY keeps a terminal from
    // becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::optional<std::string> contents;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        (extent == Extent::head || static_cast<std::size_t>(status.st_size) <= limit)) {
        std::string bytes(std::min(static_cast<std::size_t>(status.st_size), limit), '\0');
        std::size_t done = 0;
        bool failed = false;
        while (done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            // An end of file before the size fstat reported keeps what was read; the string is
            // trimmed to it below.
            if (got == 0) // the file shrank meanwhile
                break;
            done += static_cast<std::size_t>(got);
        }
        // A read error discards everything, partial bytes included, so the caller gets none rather
        // than a cut-off file.
        if (!failed) {
            bytes.resize(done);
            contents = std::move(bytes);
        }
    }
    ::close(descriptor);
    return contents;
}

} // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit) {
    return read(path, limit, Extent::whole);
}

std::optional<std::string> readRegularFileHead(const std::string& path, std::size_t count) {
    return read(path, count, Extent::head);
}

} // namespace zn
