#pragma once

#include "Platform/core/Processes/OpenFileBudget.h"

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

namespace zn {

// The walks that judge, remove, move or size a tree (the removal on either side of a clean, the look for
// other people's entries before and after a move to the Trash, the scans' size walk) hold one open folder
// per level. A tree nested deeper than the process's open-file budget can hold is refused with this error
// before anything of it goes or moves, and the scans do not offer it.
inline constexpr int kTooDeepToCheck = EMFILE;
// A folder the gauge came up from no longer lay where it had been: the tree was being moved meanwhile, and
// nothing of it goes or moves.
inline constexpr int kChangedWhileGauged = ESTALE;

// The words for a failed removal or move: the system's own, but where a gauge refused the tree.
std::string removalErrorDescription(int errorNumber);

// How deep a tree nests: the most folders a walk through it holds open at once, its top included.
struct FolderNesting {
    int error = 0; // 0, or kChangedWhileGauged
    std::size_t depth = 0;
};

// Gauges the tree whose top is the open folder `folderFd` (opened for reading), entering no link and no
// other mount, as a removal goes through it. It holds only a few descriptors whatever the depth, going up
// through ".." and checking that each folder it comes back to is the one it went down from. Folders it
// cannot open or read are the walk's own to meet. Where link counts tell which folders hold none (ext4,
// XFS, tmpfs), those are counted without being opened.
FolderNesting gaugeFolderNesting(int folderFd);

// The descriptors a walk through a tree `depth` folders deep holds at most: one per level and those it
// holds beside (the folder holding the tree, the Trash's folders, what it opens for a moment).
std::size_t descriptorsToWalk(std::size_t depth);

// What one walk through a tree may hold, reserved from the process's open-file budget.
struct WalkReservation {
    int error = 0; // 0, kTooDeepToCheck when even the whole budget could not hold it, or kChangedWhileGauged
    std::optional<OpenFileBudget::Reservation> reservation = std::nullopt;
};

// Gauges the tree at the open folder `folderFd` and reserves what a walk through it needs, waiting while
// other walks of the process hold what it needs. The one verdict on a tree's depth, whoever walks it.
WalkReservation reserveToWalk(int folderFd);
// The same for the entry `name` of the open folder `parentFd`, opened without following a link; an entry
// that is no folder, or cannot be opened, needs nothing reserved.
WalkReservation reserveToWalk(int parentFd, const std::string& name);

} // namespace zn
