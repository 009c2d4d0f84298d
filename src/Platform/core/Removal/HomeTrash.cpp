/*
 * Locates the user's home Trash and checks it before it is listed, filled or cleaned. The
 * constructor fixes three standardised paths once. The checks reopen them from "/" without
 * following links instead of trusting the text. forgetRemovedEntry removes a ".trashinfo" record
 * only once its entry is gone from "files", and only under the same ownership and shared-folder
 * rules that applied to the entry.
 */
#include "Platform/core/Removal/HomeTrash.h"

#include "Platform/core/Files/HomeDirectory.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Removal/FolderRights.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {

namespace {

// 0 when the entry `name` of the folder at `folder` is missing (the folder included), else an errno value
// (EEXIST when it is there). The folder is reached without following a link.
int entryIsMissing(const std::string& folder, const std::string& name) {
    UniqueFd folderFd;
    // When the folder itself is missing, the entry is missing too, so ENOENT becomes 0.
    if (int error = openFolderWithoutLinks(folder, folderFd))
        return error == ENOENT ? 0 : error;
    struct stat info;
    if (::fstatat(folderFd.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    // Any other failure is returned, so an entry that cannot be looked at is not taken as gone.
    return errno == ENOENT ? 0 : errno;
}

} // namespace

std::optional<std::string> dataHomeFromVariable(const char* value) {
    if (!value || value[0] != '/')
        return std::nullopt;
    return std::string(value);
}

const std::optional<std::string>& currentDataHomeVariable() {
    // A function-local static is read on the first call only; later changes to the environment are
    // not seen.
    static const std::optional<std::string> value = dataHomeFromVariable(std::getenv("XDG_DATA_HOME"));
    return value;
}

HomeTrash::HomeTrash(const std::string& home, const std::optional<std::string>& dataHome)
    : folder_(
          PathText::standardizingPath(dataHome ? *dataHome + "/Trash" : home + "/.local/share/Trash", home)),
      files_(folder_ + "/files"), info_(folder_ + "/info") {}

HomeTrash HomeTrash::ofCurrentUser() {
    return HomeTrash(currentUserHomeDirectory(), currentDataHomeVariable());
}

bool HomeTrash::isReachedWithoutLinks() const {
    // A link anywhere on the way makes the resolved text differ from the standardised path, so
    // equality means no link was crossed.
    return resolvedPathIfResolvable(files_) == files_;
}

bool HomeTrash::isPrivateTo(const OtherPeople& people) const {
    UniqueFd trash;
    if (openFolderWithoutLinks(folder_, trash) != 0 || !isPrivateFolderOf(trash.get(), people))
        return false;
    for (const char* name : {"files", "info"}) {
        // O_NOFOLLOW makes a "files" or "info" that is a link fail to open, and that failure
        // refuses the Trash.
        const UniqueFd inner(::openat(trash.get(), name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // An absent inner folder is allowed; any other failure to open it, or one that others may
        // write to, makes the Trash not private.
        if (inner.get() < 0 ? errno != ENOENT : !isPrivateFolderOf(inner.get(), people))
            return false;
    }
    return true;
}

bool HomeTrash::holdsEntry(const std::string& path) const {
    // With files_ "/t/files", "/t/files/x" passes, "/t/files/x/y" fails on the slash after the
    // first name, and "/t/files/" fails the length test.
    return path.size() > files_.size() + 1 && PathText::isStrictlyInside(path, files_) &&
           path.find('/', files_.size() + 1) == std::string::npos;
}

HomeTrash::RecordRemoval HomeTrash::forgetRemovedEntry(const std::string& name,
                                                       const OtherPeople& others) const {
    // The name must be exactly one entry's, so the record path built from it stays inside "info".
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {EINVAL};
    // While the entry is still in "files" this gives EEXIST, and the record that describes it
    // stays.
    if (int missing = entryIsMissing(files_, name))
        return {missing};

    UniqueFd info;
    std::optional<std::string> sharedFolder;
    // With no "info" folder there is no record to remove, so ENOENT counts as success.
    if (int error = openFolderNotingSharedOne(info_, others, info, sharedFolder))
        return {error == ENOENT ? 0 : error};
    const std::string record = name + ".trashinfo";
    const std::string recordPath = info_ + "/" + record;
    struct stat status;
    if (::fstatat(info.get(), record.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {errno == ENOENT ? 0 : errno};
    if (!S_ISREG(status.st_mode))
        return {EPERM};
    // A record another person owns is kept and reported, not removed.
    if (others.own(status.st_uid))
        return {EPERM, KeptEntry{recordPath, KeptBecause::belongsToAnotherUser}};
    // Below such a folder the name may have been renamed over by now, with anyone's file.
    if (sharedFolder)
        return {EPERM, KeptEntry{recordPath, KeptBecause::inFolderOfOtherUsers, *sharedFolder}};
    // Swapped for a folder meanwhile, the record is refused here; swapped for a link, the link goes.
    if (::unlinkat(info.get(), record.c_str(), 0) != 0)
        return {errno == ENOENT ? 0 : errno};
    return {};
}

} // namespace zn
