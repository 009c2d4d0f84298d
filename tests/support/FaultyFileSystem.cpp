/*
 * Wraps the real POSIX file system and checks the injected maps by exact path before each call. A
 * match answers with the scripted failure, size or extra owner; any other path falls through to
 * PosixFileSystem. Matching is by the whole path string, so a test must spell a path as the code
 * it drives spells it.
 */
#include "support/FaultyFileSystem.h"

#include <cerrno>

namespace zn::test {

bool FaultyFileSystem::isReadable(const std::string& path) const {
    return !unreadablePaths.contains(path) && PosixFileSystem::isReadable(path);
}

AttributesReading FaultyFileSystem::attributesOfItem(const std::string& path) const {
    // An injected errno wins over the real lstat, and the reading then carries no attributes.
    if (auto error = attributeErrors.find(path); error != attributeErrors.end())
        return {std::nullopt, error->second};
    return PosixFileSystem::attributesOfItem(path);
}

std::optional<std::int64_t> FaultyFileSystem::directorySize(const std::string& path) const {
    if (auto size = directorySizes.find(path); size != directorySizes.end())
        return size->second;
    return PosixFileSystem::directorySize(path);
}

DirectoryWalk FaultyFileSystem::walkDirectory(const std::string& path) const {
    DirectoryWalk walk = PosixFileSystem::walkDirectory(path);
    // The real walk runs first, and the injected owner is added to the owners it met, so both are
    // reported.
    if (auto owner = foreignOwners.find(path); owner != foreignOwners.end())
        walk.owners.insert(owner->second);
    return walk;
}

int FaultyFileSystem::openDirectory(int parentFd, const char* name, const std::string& path,
                                    bool followLink) const {
    if (auto error = folderOpenErrors.find(path); error != folderOpenErrors.end()) {
        // Set errno and return -1 as a failed openat would, so callers read the cause the same
        // way.
        errno = error->second;
        return -1;
    }
    return PosixFileSystem::openDirectory(parentFd, name, path, followLink);
}

} // namespace zn::test
