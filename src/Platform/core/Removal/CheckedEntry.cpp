/*
 * Opens the folder that holds a checked absolute path through openFolderWithoutLinks, then looks
 * at the last component without following it, to tell whether the entry is gone or which immutable
 * or append-only mark keeps it in place.
 */
#include "Platform/core/Removal/CheckedEntry.h"

#include "Platform/core/Files/PathText.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"
#include "Platform/core/Removal/SafeRemoval.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace zn {

namespace {

// The folder holding the entry, opened without following a link: 0 or an errno value.
int openHoldingFolder(const std::string& checkedPath, UniqueFd& folder) {
    // A relative path, or "/" alone, has no holding folder to open and gives EINVAL.
    if (checkedPath.size() < 2 || checkedPath.front() != '/')
        return EINVAL;
    return openFolderWithoutLinks(PathText::deletingLastPathComponent(checkedPath), folder);
}

} // namespace

bool isGoneFrom(const std::string& checkedPath) {
    UniqueFd folder;
    if (const int error = openHoldingFolder(checkedPath, folder))
        return error == ENOENT;
    struct stat entry;
    return ::fstatat(folder.get(), PathText::lastPathComponent(checkedPath).c_str(), &entry,
                     AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT;
}

std::optional<MarkedEntry> markKeepingEntryAt(const std::string& checkedPath) {
    UniqueFd folder;
    if (openHoldingFolder(checkedPath, folder) != 0)
        return std::nullopt;
    SystemRemovalFileOperations operations;
    EntryMark mark = EntryMark::none;
    // The folder's mark is read first, since a marked folder keeps every entry it holds, whatever
    // the entry's own mark. A failed read of either mark counts as no mark.
    if (operations.mark(folder.get(), ".", mark) == 0 && mark != EntryMark::none)
        return MarkedEntry{PathText::deletingLastPathComponent(checkedPath), mark};
    if (operations.mark(folder.get(), PathText::lastPathComponent(checkedPath), mark) == 0 &&
        mark != EntryMark::none)
        return MarkedEntry{checkedPath, mark};
    return std::nullopt;
}

} // namespace zn
