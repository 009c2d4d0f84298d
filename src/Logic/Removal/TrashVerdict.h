#pragma once

#include "Platform/core/Removal/Trash.h"

#include <string>

namespace zn {

// What one move to the Trash came to, read the same way by every flow that moves files there.
enum class TrashVerdict {
    moved,
    alreadyGone,   // nothing was left to move
    keptForOthers, // other people have a part in it (Outcome::kept): nothing of it moved
    trashFailed,   // the Trash itself could not take it: another way of removing it is no answer
    tooDeep,       // nested deeper than any walk of the process can check: nothing of it moved, and no
                   // other removal, the administrator's included, could check it either
    failed,        // the item's own failure (Outcome::errorNumber tells why)
};

// ENOENT means gone only when the Trash itself did not fail and nothing is left at `path`: a folder of
// the Trash that went missing reports ENOENT too. kTooDeepToCheck is the one gauge's verdict on the tree.
TrashVerdict readTrashOutcome(const Trash::Outcome& outcome, const std::string& path);

} // namespace zn
