/*
 * Turns a kept entry into the sentence the user reads, choosing the wording by the entry's reason
 * and naming the shared folder or Trash where that reason carries one.
 */
#include "Platform/core/Removal/KeptEntry.h"

namespace zn {

std::string keptEntryText(const KeptEntry& entry) {
    switch (entry.because) {
    case KeptBecause::sharedWithOtherUsers:
        return entry.path + " was kept: it is a folder shared with other users";
    case KeptBecause::inFolderOfOtherUsers:
        return entry.path + " was kept: it lies in " + entry.sharedFolder +
               ", a folder shared with other users";
    case KeptBecause::trashSharedWithOtherUsers:
        return entry.path + " was kept: the Trash folder " + entry.sharedFolder +
               " is shared with other users";
    case KeptBecause::belongsToAnotherUser:
        break;
    }
    // belongsToAnotherUser breaks out to here, and so does any value that none of the listed cases
    // names.
    return entry.path + " was kept: it belongs to another user";
}

} // namespace zn
