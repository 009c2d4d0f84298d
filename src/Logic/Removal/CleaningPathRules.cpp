#include "Logic/Removal/CleaningPathRules.h"

#include "Logic/Removal/DocumentFolders.h"
#include "Platform/core/Files/FileSystem.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Logic/Removal/TemporaryEntryRule.h"

#include <sys/stat.h>

namespace zn {

namespace {

bool startsWithFolder(const std::string& path, const std::string& folder) {
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    return path.starts_with(prefix);
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every Docker item a scan offers is a cache folder but one: the reclaimable space, whose path names the
// container tool that was asked. Removing that would delete the tool itself.
bool isDockerToolItem(CleaningCategory category, const std::string& resolvedPath) {
    return category == CleaningCategory::dockerCache && !isDirectory(resolvedPath);
}

} // namespace

CleaningPathRules::CleaningPathRules(std::string resolvedHome, OtherPeople people,
                                     SystemCleaningFolders systemFolders, std::function<Date()> now,
                                     const RunningProgramPlaces& runningProgram,
                                     const std::optional<std::string>& dataHome,
                                     std::shared_ptr<const ToolCacheFolders> toolCacheFolders)
    : home_(std::move(resolvedHome)),
      // A home that resolves to "/" or to nothing absolute would turn the home roots into system folders.
      homeUsable_(home_.size() > 1 && home_.front() == '/'), people_(std::move(people)),
      now_(now ? std::move(now) : [] { return std::chrono::system_clock::now(); }),
      administratorFolders_(homeUsable_ ? home_ : "", systemFolders.systemRoot),
      protectedPlaces_(home_, runningProgram), homeTrash_(home_, dataHome),
      toolCacheFolders_(std::move(toolCacheFolders)) {
    if (homeUsable_)
        explicitFileFolders_ = documentFolders(home_);
    allowedRoots_ = cleaningAllowedRoots(homeUsable_ ? home_ : "", dataHome, systemFolders.allowedRoots);
    // Compared with resolved paths, so also in their resolved spelling where a folder is a link.
    for (const auto& folder : systemFolders.sharedTemporary) {
        sharedTemporaryFolders_.push_back(folder);
        const std::string resolved = resolvingSymlinksInPath(folder);
        if (resolved != folder)
            sharedTemporaryFolders_.push_back(resolved);
    }
}

bool CleaningPathRules::isAbsolutePathText(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

std::optional<std::string> CleaningPathRules::standardizedAbsolute(const std::string& path) const {
    if (!isAbsolutePathText(path))
        return std::nullopt;
    return PathText::standardizingPath(path, home_);
}

bool CleaningPathRules::isSafeToDelete(const std::string& resolvedPath) const {
    const auto path = standardizedAbsolute(resolvedPath);
    if (!path)
        return false;
    for (const auto& root : allowedRoots_)
        if (*path == root.path && !root.removableAsWhole)
            return false;
    for (const auto& root : allowedRoots_)
        if ((*path == root.path || startsWithFolder(*path, root.path)) && !isDecidedByHome(*path, root.path))
            return true;
    return false;
}

bool CleaningPathRules::isExplicitSingleFileDeletable(const std::string& resolvedPath) const {
    const auto path = standardizedAbsolute(resolvedPath);
    if (!path)
        return false;
    for (const auto& folder : explicitFileFolders_)
        if (PathText::isStrictlyInside(*path, folder))
            return true;
    return false;
}

bool CleaningPathRules::isSafeUninstallEscalationPath(const std::string& path) const {
    return escalationFolderAdmitting(path).has_value();
}

std::optional<std::string> CleaningPathRules::escalationFolderAdmitting(const std::string& path) const {
    const auto standardized = standardizedAbsolute(path);
    if (!standardized)
        return std::nullopt;
    return administratorFolders_.folderAdmitting(*standardized);
}

bool CleaningPathRules::isAllowedRootItself(const std::string& standardizedPath) const {
    for (const auto& root : allowedRoots_)
        if (standardizedPath == root.path)
            return true;
    return false;
}

// Resolution keeps the components after a missing one as text, and a later ".." can step back from the
// missing one onto a link that was then never resolved ("Caches/gone/../link-to-Documents/x"). Resolving
// once more must change nothing, or the path does not name what its text says.
bool CleaningPathRules::isRemovableForm(const std::string& resolvedPath) const {
    const auto path = standardizedAbsolute(resolvedPath);
    return path && *path == resolvedPath && resolvedPath != "/" &&
           resolvedPathIfResolvable(resolvedPath) == resolvedPath;
}

// A path inside a home that lies inside `place` follows the home's rules, not the wider place's.
bool CleaningPathRules::isDecidedByHome(const std::string& path, const std::string& place) const {
    return homeUsable_ && PathText::isStrictlyInside(home_, place) && PathText::isSameOrInside(path, home_);
}

bool CleaningPathRules::isInSharedTemporaryFolder(const std::string& resolvedPath) const {
    for (const auto& folder : sharedTemporaryFolders_)
        if (PathText::isStrictlyInside(resolvedPath, folder) && !isDecidedByHome(resolvedPath, folder))
            return true;
    return false;
}

bool CleaningPathRules::isTemporaryEntryInUse(const std::string& resolvedPath) const {
    return isInSharedTemporaryFolder(resolvedPath) &&
           !hasRestedForADay(PosixFileSystem(), resolvedPath, people_.caller(), now_());
}

// Looked at as each entry goes: a Trash that another user may change may hold that user's entries.
bool CleaningPathRules::isInTrashOfAnother(const std::string& resolvedPath) const {
    return PathText::isStrictlyInside(resolvedPath, homeTrash_.folder()) && !homeTrash_.isPrivateTo(people_);
}

// What neither pass removes, whatever the category.
std::optional<CleaningRefusal> CleaningPathRules::refusalOnEitherPass(CleaningCategory category,
                                                                      const std::string& resolvedPath) const {
    if (!isRemovableForm(resolvedPath))
        return CleaningRefusal::linkOnTheWay;
    if (isProtectedPlace(resolvedPath))
        return CleaningRefusal::protectedPlace;
    if (isDockerToolItem(category, resolvedPath))
        return CleaningRefusal::containerTool;
    if (isInTrashOfAnother(resolvedPath))
        return CleaningRefusal::trashSharedWithOtherUsers;
    return std::nullopt;
}

bool CleaningPathRules::isDeletableLargeFile(const std::string& resolvedPath) const {
    return isExplicitSingleFileDeletable(resolvedPath) && isRegularFile(resolvedPath);
}

std::optional<CleaningRefusal>
CleaningPathRules::refusalInOrdinaryPass(CleaningCategory category, const std::string& resolvedPath) const {
    if (auto refusal = refusalOnEitherPass(category, resolvedPath))
        return refusal;
    if (isTemporaryEntryInUse(resolvedPath))
        return CleaningRefusal::sharedTemporaryEntryNotSettled;
    if (category == CleaningCategory::largeFiles) {
        if (!isExplicitSingleFileDeletable(resolvedPath))
            return CleaningRefusal::outsideCleanedPlaces;
        if (!isRegularFile(resolvedPath))
            return CleaningRefusal::notARegularFile;
        return std::nullopt;
    }
    // A tool's answer counts on this pass alone (the administrator side takes no caller's word for a
    // place), and only while the folder still holds that tool's cache alone, wherever it lies.
    const auto answer = toolCacheFolders_ ? toolCacheFolders_->verdict(category, resolvedPath)
                                          : ToolCacheFolders::Verdict::notAnAnswer;
    if (answer == ToolCacheFolders::Verdict::noLongerTheCache)
        return CleaningRefusal::noLongerAToolCache;
    if (answer == ToolCacheFolders::Verdict::stillTheCache || isSafeToDelete(resolvedPath))
        return std::nullopt;
    return CleaningRefusal::outsideCleanedPlaces;
}

bool CleaningPathRules::admitsInAdminPass(CleaningCategory category, const std::string& resolvedPath) const {
    if (refusalOnEitherPass(category, resolvedPath) || isInSharedTemporaryFolder(resolvedPath))
        return false;
    if (category == CleaningCategory::largeFiles)
        return isDeletableLargeFile(resolvedPath);
    return (isSafeToDelete(resolvedPath) && !isAllowedRootItself(resolvedPath)) ||
           isSafeUninstallEscalationPath(resolvedPath);
}

std::optional<std::string> CleaningPathRules::allowedPlaceInAdminPass(CleaningCategory category,
                                                                      const std::string& resolvedPath) const {
    if (!admitsInAdminPass(category, resolvedPath))
        return std::nullopt;
    if (category == CleaningCategory::largeFiles) {
        return PathText::innermostHolding(resolvedPath, explicitFileFolders_);
    }
    if (isSafeToDelete(resolvedPath)) {
        std::vector<std::string> roots;
        for (const auto& root : allowedRoots_)
            roots.push_back(root.path);
        return PathText::innermostHolding(resolvedPath, roots);
    }
    return escalationFolderAdmitting(resolvedPath);
}

std::optional<uid_t> CleaningPathRules::ownerRequiredForRemoval(const std::string& resolvedPath) const {
    if (isInSharedTemporaryFolder(resolvedPath))
        return people_.caller();
    return std::nullopt;
}

SafeRemoval::Scope CleaningPathRules::removalScope(CleaningCategory category) {
    return category == CleaningCategory::largeFiles ? SafeRemoval::Scope::regularFileOnly
                                                    : SafeRemoval::Scope::wholeItem;
}

} // namespace zn
