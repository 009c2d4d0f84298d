/*
 * Decides whether an entry in a shared temporary folder has rested for a day: it reads the entry's
 * own attributes and then, for a folder, walks everything inside it once, applying the same owner,
 * socket and time tests to both.
 */
#include "Logic/Removal/TemporaryEntryRule.h"

#include <chrono>

namespace zn {

namespace {

// Both times known and neither after `newestAllowed`.
bool unchangedSince(const std::optional<Date>& modified, const std::optional<Date>& statusChanged,
                    Date newestAllowed) {
    // A missing time fails, so an entry whose times cannot be read never counts as rested.
    return modified && statusChanged && *modified <= newestAllowed && *statusChanged <= newestAllowed;
}

} // namespace

bool hasRestedForADay(const FileSystem& files, const std::string& path, uid_t owner, Date now) {
    // Example: at noon, anything changed after noon the day before fails.
    const Date newestAllowed = now - std::chrono::hours(24);
    const AttributesReading own = files.attributesOfItem(path);
    if (!own.attributes || own.attributes->owner != owner || own.attributes->type == FileType::socket ||
        !unchangedSince(own.attributes->modificationDate, own.attributes->statusChangeDate, newestAllowed))
        return false;
    // Anything but a folder is decided by its own attributes alone.
    if (own.attributes->type != FileType::directory)
        return true;
    const DirectoryWalk walk = files.walkDirectory(path);
    // An incomplete walk, any other owner, a socket or a missing newest time refuses the folder.
    return walk.complete && walk.owners == std::set<uid_t>{owner} && !walk.holdsSocket &&
           unchangedSince(walk.newestModification, walk.newestStatusChange, newestAllowed);
}

} // namespace zn
