#pragma once

#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/EntriesOfOthers.h"
#include "Platform/core/Removal/KeptEntry.h"
#include "Platform/core/Removal/PeopleAccounts.h"

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace zn {

class MadeFolders;

// A folder of the Trash (the Trash itself, its "files" or its "info"), or of the home Trash's way, that is a
// symbolic link: the Trash is somewhere else, and a move there fails as the Trash with this error.
inline constexpr int kTrashFolderIsALink = ELOOP;

// The words for a failure of the Trash itself (Outcome::trashFailed): the system's own
// (removalErrorDescription), but that a folder of the Trash is a link.
std::string trashFailureDescription(int errorNumber);

// Moves files to the desktop's Trash the way the freedesktop.org Trash specification describes (the file
// under "files/", a ".trashinfo" under "info/"), so the file manager can put them back.
class Trash {
public:
    struct Outcome {
        bool moved = false;
        // errno of the failure: EACCES/EPERM = no permission. ENOENT may mean the item is gone, or that a
        // folder on its way was missing: only a look at the item tells.
        int errorNumber = 0;
        std::string trashedPath;
        // The Trash itself failed (its folders could not be made or opened, or refused the item or its
        // .trashinfo): the item was not the problem, and another way of removing it is no answer.
        bool trashFailed = false;
        // The move was refused, as a failure of the Trash, for other people: the item is or holds an entry
        // of another person or a folder others may write to, or lies below a folder where others may rename
        // entries of their own, or the Trash is one others may change. Nothing of it moved.
        std::optional<KeptEntry> kept = std::nullopt;
    };

    // Whether a move may take entries of other people along.
    enum class EntriesOfOthers {
        refuseMove, // an item that is, or holds, one (or lies below a folder of theirs) stays where it is
        // A real application bundle (a folder named "*.app" holding "Contents/Info.plist", judged once it
        // lies in the Trash) moves as it is, whoever may write above it; anything else as refuseMove.
        moveAlongWithBundle,
    };

    // How an entry moves from one open folder to another, never over an existing one: 0 or an errno value.
    using Mover = std::function<int(int fromFolderFd, const std::string& fromName, int toFolderFd,
                                    const std::string& toName)>;

    // `homeTrash` is the home Trash folder; empty means the current user's (HomeTrash::ofCurrentUser).
    // `people` says who counts as a person (the system's login.defs when none): the entries of those other
    // than this process's user are never moved (see EntriesOfOthers). `mover` moves entries in and out
    // (renameWithoutReplacing when none); tests let another person act around it.
    explicit Trash(std::string homeTrash = {}, std::optional<People> people = std::nullopt, Mover mover = {});

    // Moves the entry the absolute, standardised `path` names, as written (no link followed on the way; a
    // final link moves as the link), into the Trash of its file system, never replacing anything there. The
    // Outcome says why it did not: the entry's own folder refused (EACCES, EPERM), the Trash failed (with
    // the system's own cause: ENOSPC for a full disk), or other people have a part in it (see
    // EntriesOfOthers and Outcome::kept); a mount point fails with EBUSY. Folders of the Trash made for a
    // move that failed are removed again while empty.
    Outcome moveToTrash(const std::string& path, EntriesOfOthers others = EntriesOfOthers::refuseMove) const;

    const std::string& homeTrash() const { return homeTrash_; }

    // A Trash, open: its path, and its "files" and "info" folders, which are used only through their
    // descriptors.
    struct Folders {
        std::string path;
        UniqueFd files;
        UniqueFd info;
    };

    // The Trash of the caller of `people` on the mount whose top folder is `topDirectory`:
    // "$topdir/.Trash/$uid" when the shared "$topdir/.Trash" is a sticky folder, else "$topdir/.Trash-$uid",
    // each with its "files" and "info" made if missing (and noted in `made`) and used only as real folders
    // of the caller's alone (isPrivateFolderOf), opened without following a link and checked on their
    // descriptors; else none, with the cause in `error`: EXDEV where no folder there may be the caller's
    // Trash, else what the file system said (ENOSPC when it is full); when another person may change the
    // last one tried, that one's path is in `sharedTrash`.
    static std::optional<Folders> openMountTrash(const std::string& topDirectory, const OtherPeople& people,
                                                 int& error, std::optional<std::string>& sharedTrash,
                                                 MadeFolders* made = nullptr);

private:
    Outcome putBack(const Folders& trash, const std::string& candidate, const std::string& infoName,
                    int parentFd, const std::string& path, EntriesOfOthersSearch lastLook,
                    Outcome& outcome) const;
    std::optional<Folders> trashFor(const std::string& path, dev_t device, std::string& topDirectory,
                                    int& error, std::optional<std::string>& sharedTrash,
                                    MadeFolders& made) const;

    std::string homeTrash_;
    OtherPeople otherPeople_;
    Mover mover_;
};

} // namespace zn
