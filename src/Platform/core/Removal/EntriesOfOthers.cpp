#include "Platform/core/Removal/EntriesOfOthers.h"

#include "Platform/core/Files/PathText.h"
#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/AccessAcl.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "Platform/core/Removal/FolderRights.h"
#include "Platform/core/Removal/SafeRemoval.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace zn {

namespace {

// Nobody but the administrator could have put anything into the entry `name` of the open folder.
bool onlyTheAdministratorFills(const struct stat& folder, int parentFd, const std::string& name,
                               const OtherPeople& otherPeople) {
    return folder.st_uid == 0 &&
           !othersMayWriteTo(
               folder,
               [&] { return accessAclAt("/proc/self/fd/" + std::to_string(parentFd) + "/" + name, false); },
               otherPeople);
}

EntriesOfOthersSearch kept(std::string path, KeptBecause because) {
    return {KeptEntry{std::move(path), because}, 0};
}

} // namespace

EntriesOfOthersSearch findEntryOfOthers(int folderFd, const std::string& name, const std::string& path,
                                        const OtherPeople& otherPeople) {
    // Depth first, one open folder per level, each read in full before its entries are looked at. One path,
    // grown and cut back as the look goes down and up, names the folder on top of the stack.
    struct Frame {
        UniqueFd fd;
        std::size_t pathLength = 0; // of its path, the first characters of `folderPath`
        std::vector<std::string> pending;
    };
    std::vector<Frame> stack;
    std::string folderPath;

    // Judges the entry `entryName` of the open folder `parentFd`, and opens and reads it when it is a
    // folder; what it found, or none to go on.
    auto visit = [&](int parentFd, const std::string& entryName,
                     std::string entryPath) -> std::optional<EntriesOfOthersSearch> {
        struct stat info;
        if (::fstatat(parentFd, entryName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::nullopt : std::optional(EntriesOfOthersSearch{{}, errno});
        if (otherPeople.own(info.st_uid))
            return kept(std::move(entryPath), KeptBecause::belongsToAnotherUser);
        if (!S_ISDIR(info.st_mode))
            return std::nullopt;
        UniqueFd fd(::openat(parentFd, entryName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened;
        std::vector<std::string> names;
        int error = 0;
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0)
            error = errno;
        // Judged again on what was opened: the entry may have been swapped since it was read.
        else if (otherPeople.own(opened.st_uid))
            return kept(std::move(entryPath), KeptBecause::belongsToAnotherUser);
        // Whoever may write to it could add an entry of theirs at any moment, also once it has moved.
        else if (othersMayWriteTo(
                     opened, [&] { return accessAclOf(fd.get()); }, otherPeople))
            return kept(std::move(entryPath), KeptBecause::sharedWithOtherUsers);
        else
            error = SystemRemovalFileOperations().list(fd.get(), names);
        // A tree too deep to look through to its bottom is unknown below, whoever filled it.
        if (error == kTooDeepToCheck)
            return EntriesOfOthersSearch{{}, error};
        if (error != 0)
            return onlyTheAdministratorFills(info, parentFd, entryName, otherPeople)
                       ? std::nullopt
                       : std::optional(EntriesOfOthersSearch{{}, error});
        folderPath = std::move(entryPath);
        stack.push_back({std::move(fd), folderPath.size(), std::move(names)});
        return std::nullopt;
    };

    if (auto found = visit(folderFd, name, path))
        return *found;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.pending.empty()) {
            stack.pop_back();
            if (!stack.empty())
                folderPath.resize(stack.back().pathLength);
            continue;
        }
        const std::string child = std::move(frame.pending.back());
        frame.pending.pop_back();
        if (auto found = visit(frame.fd.get(), child, PathText::appendingPathComponent(folderPath, child)))
            return *found;
    }
    return {};
}

} // namespace zn
