/*
 * Turns each known AI application folder into a cleanup target under the home folder, then scans
 * them all as the aiApps category through the shared cleanup-target scan.
 */
#include "Logic/Removal/NamedTargets.h"
#include "Services/ScanEngine+CleanupTargets.h"

namespace zn {

std::vector<ScanEngine::CleanupTarget> ScanEngine::aiAppTargets() const {
    std::vector<CleanupTarget> targets;
    // The home is joined by plain concatenation, so each suffix carries its own leading separator.
    for (const AIAppFolder& target : kAIAppFolders)
        targets.push_back({target.name, home_ + target.homeSuffix, target.isSelected, target.minimumSize});
    return targets;
}

CategoryResult ScanEngine::scanAIAppsLocked() {
    return scanCleanupTargetsLocked(aiAppTargets(), CleaningCategory::aiApps);
}

} // namespace zn
