/*
 * Reduces a Trash outcome to one verdict by testing its fields in a fixed order: a move wins over
 * everything, and an item that is really gone wins over the kept, Trash and depth failures.
 */
#include "Logic/Removal/TrashVerdict.h"

#include "Platform/core/Files/FileSystem.h"
#include "Platform/core/Removal/FolderNesting.h"

#include <cerrno>

namespace zn {

TrashVerdict readTrashOutcome(const Trash::Outcome& outcome, const std::string& path) {
    if (outcome.moved)
        return TrashVerdict::moved;
    if (outcome.errorNumber == ENOENT && !outcome.trashFailed && !somethingRemainsAt(path))
        return TrashVerdict::alreadyGone;
    if (outcome.kept)
        return TrashVerdict::keptForOthers;
    if (outcome.trashFailed)
        return TrashVerdict::trashFailed;
    if (outcome.errorNumber == kTooDeepToCheck)
        return TrashVerdict::tooDeep;
    return TrashVerdict::failed;
}

} // namespace zn
