/*
 * Builds every named folder by appending its suffix to `home`: AI app folders first, then
 * Docker's, then each package manager's, each tagged with the category whose scanner offers it.
 */
#include "Logic/Removal/NamedTargets.h"

namespace zn {

std::vector<std::pair<CleaningCategory, std::string>> namedTargets(const std::string& home) {
    std::vector<std::pair<CleaningCategory, std::string>> targets;
    for (const AIAppFolder& folder : kAIAppFolders)
        targets.emplace_back(CleaningCategory::aiApps, home + folder.homeSuffix);
    for (const char* suffix : kDockerFolders)
        targets.emplace_back(CleaningCategory::dockerCache, home + suffix);
    for (const PackageManagerFolder& folder : kPackageManagerFolders)
        targets.emplace_back(CleaningCategory::nodeCache, home + folder.homeSuffix);
    return targets;
}

} // namespace zn
