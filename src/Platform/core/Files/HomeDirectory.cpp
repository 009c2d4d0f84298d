/*
 * Finds the user's home folder from $HOME, falling back to the password database entry for the
 * real user ID, and resolves its links so it matches other resolved paths.
 */
#include "Platform/core/Files/HomeDirectory.h"

#include "Platform/core/Files/PathResolution.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace zn {

namespace {

std::string homeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    // A failed lookup, or an entry without a home, gives the root folder.
    return "/";
}

} // namespace

std::string currentUserHomeDirectory() {
    const char* variable = std::getenv("HOME");
    // A relative or empty $HOME is ignored, as an unset one is.
    std::string home = variable && variable[0] == '/' ? variable : homeFromPasswordDatabase();
    return resolvingSymlinksInPath(home);
}

} // namespace zn
