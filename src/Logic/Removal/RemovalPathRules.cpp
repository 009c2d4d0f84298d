/*
 * Answers three questions about a removal path: whether it touches a credential or protected
 * place, whether an administrator folder admits it, and whether it may be an application bundle
 * below the machine's applications folder. The constructor fixes every place once, from the home,
 * the system root and the running program's places, and each query only compares against them.
 */
#include "Logic/Removal/RemovalPathRules.h"

#include "Logic/Scanning/SkipTables.h"
#include "Platform/core/Removal/BundleFolder.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"

namespace zn {

RemovalPathRules::RemovalPathRules(std::string home, std::string systemRoot,
                                   const RunningProgramPlaces& runningProgram)
    : home_(std::move(home)), administratorFolders_(home_, systemRoot), protectedPlaces_(home_, runningProgram) {
    for (const std::string& risky : makeHighRiskHomeDotPaths(home_)) {
        // Both the written and the resolved form are kept, so a path reaching the folder either
        // way matches.
        highRiskForms_.push_back(risky);
        // A credential folder may itself be a link to elsewhere; what it leads to is just as protected.
        std::string resolved = resolvingSymlinksInPath(risky);
        if (resolved != risky)
            highRiskForms_.push_back(std::move(resolved));
    }
}

bool RemovalPathRules::isHighRisk(const std::string& path) const {
    const std::string resolved = resolvingSymlinksInPath(path);
    // Matches a path inside a risky folder and also one strictly above it, so a parent of a
    // credential folder is refused just like the folder itself.
    for (const std::string& form : highRiskForms_)
        if (PathText::isSameOrInside(resolved, form) || PathText::isStrictlyInside(form, resolved))
            return true;
    return protectedPlaces_.isOrHoldsOne(resolved);
}

bool RemovalPathRules::isLikelyAdministratorRemovalPath(const std::string& path) const {
    // The path is resolved first, so a link leading into an administrator folder counts.
    return administratorFolders_.folderAdmitting(resolvingSymlinksInPath(path)).has_value();
}

bool RemovalPathRules::mayBeMachineApplicationBundle(const std::string& path) const {
    // Example: /Applications/Foo.app and /Applications/Tools/Foo.app pass, while
    // /Applications/Foo.app/Contents/Bar.app does not, since a bundle lies between it and the
    // folder; the path is compared as given, unresolved.
    const std::string& applications = administratorFolders_.machineApplications();
    return PathText::isStrictlyInside(path, applications) &&
           hasApplicationBundleName(PathText::lastPathComponent(path)) &&
           !AdministratorPassFolders::hasAppBundleComponent(PathText::deletingLastPathComponent(path),
                                                            applications);
}

} // namespace zn
