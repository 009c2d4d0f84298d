#include "ViewModels/CleanPass.h"

#include "Logic/Removal/CleaningPathRules.h"

#include <cerrno>
#include <set>
#include <sys/stat.h>

namespace zn {

namespace {

// Gone means the system says so of an absolute path; a path that cannot be looked at (no permission) may
// still be there, and a relative one names nothing sure.
bool noLongerExists(const std::string& path) {
    struct stat info {};
    return CleaningPathRules::isAbsolutePathText(path) && ::stat(path.c_str(), &info) != 0 &&
           (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

CleanPassOutcome runCleanPass(CleaningService& cleaner, const std::vector<CleanableItem>& items,
                              const std::function<void(double)>& progress, PathReading reading) {
    CleanPassOutcome outcome;
    outcome.result = cleaner.cleanItems(items, progress, reading);
    if (!outcome.result.deferredToAdmin.empty()) {
        CleaningResult administrator =
            cleaner.cleanWithAdminPrivileges(outcome.result.deferredToAdmin, reading);
        outcome.result = mergedWithAdministratorPass(std::move(outcome.result), administrator);
    }
    // Paths the passes did not remove that need no retry: gone already, as something else removed them
    // since the scan, so they leave the lists as the removed ones do; or kept for other users, or refused
    // by the rules, which no retry may take, or kept for a mark or for entries the system failed on, which
    // no retry lifts.
    std::set<std::string> vanished;
    for (const auto& item : items)
        if (item.category != CleaningCategory::purgeableSpace &&
            !outcome.result.deletedPaths.contains(item.path) && noLongerExists(item.path))
            vanished.insert(item.path);
    std::set<std::string> kept;
    for (const KeptItem& entry : outcome.result.keptForOtherUsers)
        kept.insert(entry.path);
    for (const RefusedItem& entry : outcome.result.refused)
        kept.insert(entry.path);
    for (const MarkedItem& entry : outcome.result.keptForMarks)
        kept.insert(entry.path);
    for (const FailedEntriesItem& entry : outcome.result.keptForFailures)
        kept.insert(entry.path);
    outcome.removedPaths = PathLookup(outcome.result.deletedPaths);
    outcome.removedPaths.add(vanished);
    for (const PartlyRemovedItem& entry : outcome.result.partlyRemoved)
        outcome.remainingSizes[entry.path] = entry.remainingSize;
    outcome.survivors = survivingItems(items, outcome.removedPaths, PathLookup(kept), outcome.remainingSizes);
    return outcome;
}

} // namespace zn
