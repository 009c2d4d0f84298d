#include "Platform/core/Files/FileSystem.h"

#include "Models/CleanableItem.h"
#include "Platform/core/Files/FolderEntries.h"
#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/FolderNesting.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {

namespace {

FileType fileType(mode_t mode) {
    if (S_ISREG(mode))
        return FileType::regular;
    if (S_ISDIR(mode))
        return FileType::directory;
    if (S_ISLNK(mode))
        return FileType::symbolicLink;
    if (S_ISSOCK(mode))
        return FileType::socket;
    return FileType::other;
}

Date dateOf(const struct timespec& time) {
    return dateFromUnixTime(time.tv_sec, time.tv_nsec);
}

bool isHidden(const char* name) {
    return name[0] == '.';
}

struct ListedEntry {
    std::string name;
    unsigned char type; // as the folder lists it: DT_UNKNOWN where the file system does not tell
};

// One open folder of the walk: its entries, read in full as it was opened so that no level keeps a
// directory stream, the next of them to visit, and the length of its path in the shared path buffer.
struct WalkFrame {
    UniqueFd fd;
    std::vector<ListedEntry> entries;
    std::size_t next;
    std::size_t pathLength;
};

} // namespace

std::string fileErrorDescription(int errorCode) {
    return std::strerror(errorCode);
}

bool somethingRemainsAt(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

FileExistence PosixFileSystem::fileExists(const std::string& path) const {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, S_ISDIR(info.st_mode)};
}

bool PosixFileSystem::isReadable(const std::string& path) const {
    return ::access(path.c_str(), R_OK) == 0;
}

bool PosixFileSystem::isExecutableFile(const std::string& path) const {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

AttributesReading PosixFileSystem::attributesOfItem(const std::string& path) const {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return {std::nullopt, errno};
    return {FileAttributes{fileType(info.st_mode), static_cast<std::int64_t>(info.st_size),
                           dateOf(info.st_mtim), info.st_uid, dateOf(info.st_ctim)},
            0};
}

DirectoryListing PosixFileSystem::contentsOfDirectory(const std::string& path) const {
    DirectoryListing listing;
    int fd = openDirectory(AT_FDCWD, path.c_str(), path, true);
    if (fd < 0) {
        listing.errorCode = errno;
        return listing;
    }
    DIR* directory = ::fdopendir(fd);
    if (!directory) {
        listing.errorCode = errno;
        ::close(fd);
        return listing;
    }
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry)
            break;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            listing.names.emplace_back(entry->d_name);
    }
    listing.errorCode = errno;
    ::closedir(directory);
    listing.listed = listing.errorCode == 0;
    if (!listing.listed)
        listing.names.clear();
    return listing;
}

std::optional<std::int64_t> PosixFileSystem::directorySize(const std::string& path) const {
    const DirectoryWalk walked = walk(path, false);
    if (walked.tooDeepToCheck)
        return std::nullopt;
    return walked.size;
}

DirectoryWalk PosixFileSystem::walkDirectory(const std::string& path) const {
    return walk(path, true);
}

// Depth-first, in the order folders list their entries, with one open folder per level. The entry type
// comes from the listing where the file system supplies it, so only regular files (and entries of unknown
// type) cost a stat call.
DirectoryWalk PosixFileSystem::walk(const std::string& path, bool judgingRemoval) const {
    DirectoryWalk result;
    UniqueFd root(openDirectory(AT_FDCWD, path.c_str(), path, false));
    if (root.get() < 0)
        return result;
    // Gauged as a removal gauges it: a tree no removal would take is not offered, and one that is has the
    // folders its walk holds reserved, so that no other walk of the process leaves it short part way.
    const WalkReservation reserved = reserveToWalk(root.get());
    if (reserved.error != 0) {
        result.tooDeepToCheck = reserved.error == kTooDeepToCheck;
        return result;
    }

    bool complete = true;
    auto noteLater = [](std::optional<Date>& newest, const struct timespec& time) {
        const Date date = dateOf(time);
        if (!newest || date > *newest)
            newest = date;
    };
    auto noteStatus = [&](const struct stat& info) {
        noteLater(result.newestModification, info.st_mtim);
        noteLater(result.newestStatusChange, info.st_ctim);
        result.owners.insert(info.st_uid);
        result.holdsSocket = result.holdsSocket || S_ISSOCK(info.st_mode);
    };
    // The status of an open folder, or of an entry by name; a failure leaves the walk incomplete.
    auto noteStatusOf = [&](int fd, const char* name) {
        struct stat info;
        if ((name ? ::fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) : ::fstat(fd, &info)) != 0)
            complete = false;
        else
            noteStatus(info);
    };
    if (judgingRemoval)
        noteStatusOf(root.get(), nullptr);

    int entries = 0;
    // A folder's entries, but none past those the walk may still visit.
    auto listed = [&](int folderFd) {
        std::vector<ListedEntry> listing;
        int counted = entries;
        if (readFolderEntries(folderFd, [&](const FolderEntry& entry) {
                listing.push_back({entry.name, entry.type});
                if (judgingRemoval || !isHidden(entry.name))
                    ++counted;
                return counted <= kDirectorySizeEntryLimit;
            }) != 0)
            complete = false;
        return listing;
    };

    // Full paths are kept only for openDirectory; the walk itself goes by descriptors.
    std::string currentPath = path;
    while (!currentPath.empty() && currentPath.back() == '/')
        currentPath.pop_back();
    std::vector<WalkFrame> stack;
    auto rootEntries = listed(root.get());
    stack.push_back({std::move(root), std::move(rootEntries), 0, currentPath.size()});
    while (!stack.empty()) {
        WalkFrame& frame = stack.back();
        if (frame.next == frame.entries.size()) {
            stack.pop_back();
            continue;
        }
        currentPath.resize(frame.pathLength);
        const ListedEntry& entry = frame.entries[frame.next++];
        const char* name = entry.name.c_str();
        // Hidden entries are left out of sizes, but a walk judging removal must see them: they go too.
        if (isHidden(name) && !judgingRemoval)
            continue;
        if (++entries > kDirectorySizeEntryLimit) {
            complete = false;
            break;
        }

        const int parentFd = frame.fd.get();
        unsigned char type = entry.type;
        struct stat info;
        if (type == DT_UNKNOWN || type == DT_REG) {
            if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                complete = false;
                continue;
            }
            if (judgingRemoval)
                noteStatus(info);
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        } else if (type != DT_DIR && judgingRemoval) {
            noteStatusOf(parentFd, name);
        }
        if (type == DT_REG) {
            result.size = saturatingAdd(result.size, static_cast<std::int64_t>(info.st_size));
        } else if (type == DT_DIR) {
            currentPath.push_back('/');
            currentPath.append(name);
            UniqueFd child(openDirectory(parentFd, name, currentPath, false));
            if (child.get() < 0) {
                complete = false;
                continue;
            }
            if (judgingRemoval)
                noteStatusOf(child.get(), nullptr);
            auto childEntries = listed(child.get());
            stack.push_back({std::move(child), std::move(childEntries), 0, currentPath.size()});
        }
    }
    result.complete = complete;
    return result;
}

int PosixFileSystem::openDirectory(int parentFd, const char* name, const std::string&,
                                   bool followLink) const {
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    return ::openat(parentFd, name, flags);
}

} // namespace zn
