#include "Services/CleaningEngine.h"

#include "Logic/Removal/AdministratorNeed.h"
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/FileSystem.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Removal/CheckedEntry.h"
#include "Services/CleaningEngine+Staging.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace zn {

namespace {

const std::string kSource = "cleanItems(_:progressHandler:)";

// A home whose links cannot all be resolved admits nothing below it.
std::string resolvedHome(const std::string& home) {
    return resolvedPathIfResolvable(home).value_or("");
}

// What is left of an item, measured as the scans measure one: a folder by the files it holds, anything
// else by its own size.
std::int64_t sizeLeftAt(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return 0;
    if (!S_ISDIR(info.st_mode))
        return info.st_size;
    return PosixFileSystem().directorySize(path).value_or(0);
}

// Part of the item went and the rest stayed: what went counts as freed, and what stays is measured again,
// so that the item stays listed with it. What stays.
std::int64_t countPartlyRemoved(const CleanableItem& item, const std::string& resolved,
                                CleaningResult& result) {
    const std::int64_t left = sizeLeftAt(resolved);
    result.freedSpace = saturatingAdd(result.freedSpace, std::max<std::int64_t>(0, item.size - left));
    result.partlyRemoved.push_back({item.path, left});
    return left;
}

CleaningEngineOptions currentUserOptions(std::shared_ptr<const ToolCacheFolders> toolCacheFolders) {
    CleaningEngineOptions options;
    options.dataHome = currentDataHomeVariable();
    options.toolCacheFolders = std::move(toolCacheFolders);
    return options;
}

} // namespace

CleaningEngine::CleaningEngine(std::shared_ptr<const ToolCacheFolders> toolCacheFolders)
    : CleaningEngine(currentUserHomeDirectory(), currentUserOptions(std::move(toolCacheFolders))) {}

CleaningEngine::CleaningEngine(std::string home, CleaningEngineOptions options)
    : diskutilPath_(std::move(options.diskutilPath)),
      temporaryDirectory_(chooseTemporaryDirectory(options.temporaryDirectory)),
      adminRunner_(options.adminRunner ? std::move(options.adminRunner)
                                       : std::make_shared<SystemAdminRunner>()),
      volumeInfo_(options.volumeInfo ? std::move(options.volumeInfo) : std::make_shared<StatvfsVolumeInfo>()),
      removal_(options.fileOperations ? std::move(options.fileOperations)
                                      : std::make_shared<SystemRemovalFileOperations>()),
      otherPeople_(options.callingUser, options.people.value_or(People::fromLoginDefinitions())),
      rules_(resolvedHome(home), otherPeople_, std::move(options.systemFolders), std::move(options.now),
             options.runningProgram, options.dataHome, std::move(options.toolCacheFolders)),
      homeTrash_(rules_.home(), options.dataHome) {}

std::optional<std::string> CleaningEngine::pathToJudge(const std::string& path, PathReading reading) {
    if (reading == PathReading::asChecked)
        return namesEntryWithoutLinks(path) ? std::optional<std::string>(path) : std::nullopt;
    return resolvedPathIfResolvable(path);
}

CleaningResult CleaningEngine::cleanItems(const std::vector<CleanableItem>& items,
                                          const std::function<void(double)>& progressHandler,
                                          PathReading reading) {
    std::lock_guard lock(operationMutex_);
    CleaningResult result;
    JudgedFolders judgedFolders;
    const double count = static_cast<double>(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (progressHandler)
            progressHandler(static_cast<double>(index + 1) / count);
        const CleanableItem& item = items[index];
        if (item.category == CleaningCategory::purgeableSpace) {
            const std::int64_t released = purge();
            result.freedSpace = saturatingAdd(result.freedSpace, released);
            if (released > 0)
                ++result.deletedCount;
            continue;
        }
        removeOne(item, reading, judgedFolders, result);
    }
    return result;
}

void CleaningEngine::removeOne(const CleanableItem& item, PathReading reading, JudgedFolders& judgedFolders,
                               CleaningResult& result) {
    auto refuse = [&](CleaningRefusal refusal) {
        const std::string trashFolder =
            refusal == CleaningRefusal::trashSharedWithOtherUsers ? homeTrash_.folder() : std::string();
        std::string text =
            "Skipped symlink or unsafe path: " + item.path + " " + refusalPhrase(refusal, trashFolder);
        Logger::shared().log(text, LogLevel::warning, kSource);
        result.errors.push_back(std::move(text));
        result.refused.push_back({item.path, refusal, trashFolder});
    };
    if (!CleaningPathRules::isAbsolutePathText(item.path)) {
        refuse(CleaningRefusal::notAnAbsolutePath);
        return;
    }
    struct stat info;
    if (::stat(item.path.c_str(), &info) != 0) {
        // Gone already, or a link to nothing: nothing to remove but a Trash record left behind.
        if (const auto gone = resolvedPathIfResolvable(item.path))
            forgetTrashRecord(item.category, *gone);
        return;
    }

    const auto firstResolution = pathToJudge(item.path, reading);
    if (!firstResolution) {
        // Its links cannot all be followed, or it must have none and has: the text says nothing sure.
        refuse(reading == PathReading::asChecked ? CleaningRefusal::linkOnTheWay
                                                 : CleaningRefusal::unresolvableLinks);
        return;
    }
    const std::string& resolved = *firstResolution;
    if (const auto refusal = rules_.refusalInOrdinaryPass(item.category, resolved)) {
        const bool throughLink = *refusal == CleaningRefusal::outsideCleanedPlaces && resolved != item.path;
        refuse(throughLink ? CleaningRefusal::leadsOutsideCleanedPlaces : *refusal);
        return;
    }
    if (resolvedPathIfResolvable(item.path) != resolved) {
        std::string text =
            "Aborting delete: path resolution changed between check and unlink for " + item.path;
        Logger::shared().log(text, LogLevel::warning, kSource);
        result.errors.push_back(std::move(text));
        return;
    }

    const RemovalResult removal = removal_.removeItem(
        resolved, CleaningPathRules::removalScope(item.category),
        {rules_.ownerRequiredForRemoval(resolved), std::nullopt, otherPeople_, std::nullopt, &judgedFolders});
    // Another clean (a second window, the file manager emptying the Trash) may have taken it, or the rest
    // of it, meanwhile: it is removed when nothing of it is left.
    if (removal.succeeded() || (removal.errorNumber == ENOENT && isGoneFrom(resolved))) {
        forgetTrashRecord(item.category, resolved);
        result.freedSpace = saturatingAdd(result.freedSpace, item.size);
        ++result.deletedCount;
        result.deletedPaths.insert(item.path);
        return;
    }
    const std::optional<std::int64_t> sizeLeft =
        removal.removedSomething ? std::optional(countPartlyRemoved(item, resolved, result)) : std::nullopt;
    // No password would help: root meets the same failures.
    if (removal.failedOnEntries()) {
        std::string text = item.name + " at " + item.path + ": " + removal.description;
        Logger::shared().log("Clean failed: " + text, LogLevel::error, kSource);
        result.errors.push_back(std::move(text));
        result.keptForFailures.push_back({item.path, removal.refusals.named, removal.refusals.count});
        if (removal.refusals.firstMarked)
            result.keptForMarks.push_back({item.path, *removal.refusals.firstMarked});
        if (!removal.keptEntries.empty())
            result.keptForOtherUsers.push_back({item.path, removal.keptEntries.front()});
        return;
    }
    // No password would help: a mark stops the administrator too, until root lifts it.
    if (removal.refusedOnlyForMarks()) {
        Logger::shared().log("Kept in place: " + item.name + " at " + item.path + ": " + removal.description,
                             LogLevel::warning, kSource);
        result.keptForMarks.push_back({item.path, *removal.refusals.firstMarked, removal.refusals.count});
        if (!removal.keptEntries.empty())
            result.keptForOtherUsers.push_back({item.path, removal.keptEntries.front()});
        return;
    }
    // No password would help: the administrator pass keeps them too.
    if (removal.keptEntriesOfOthers()) {
        Logger::shared().log("Kept for other users: " + item.name + " at " + item.path + ": " +
                                 removal.description,
                             LogLevel::warning, kSource);
        result.keptForOtherUsers.push_back({item.path, removal.keptEntries.front()});
        return;
    }
    // What the user may not remove from a shared temporary folder is someone else's: no password helps.
    if (administratorMayOvercome(removal.errorNumber, removal.refusedOnlyForMarks()) &&
        !rules_.isInSharedTemporaryFolder(resolved)) {
        // What went of it is counted already: the administrator pass counts what is left.
        result.deferredToAdmin.push_back(item);
        result.deferredToAdmin.back().size = sizeLeft.value_or(item.size);
        Logger::shared().log("Deferring to admin pass: " + item.path, LogLevel::info, kSource);
        return;
    }
    std::string text = item.name + " at " + item.path + ": " + removal.description;
    Logger::shared().log("Clean failed: " + text, LogLevel::error, kSource);
    result.errors.push_back(std::move(text));
}

void CleaningEngine::forgetTrashRecord(CleaningCategory category, const std::string& resolvedPath) const {
    if (category != CleaningCategory::trashBins || !homeTrash_.holdsEntry(resolvedPath) ||
        !rules_.isSafeToDelete(resolvedPath))
        return;
    const auto removal =
        homeTrash_.forgetRemovedEntry(PathText::lastPathComponent(resolvedPath), otherPeople_);
    if (removal.kept)
        Logger::shared().log("Kept the Trash record of " + resolvedPath + ": " + keptEntryText(*removal.kept),
                             LogLevel::warning, kSource);
    // EEXIST: the entry is there after all (a link to nothing), and its record stays with it.
    else if (removal.error != 0 && removal.error != EEXIST)
        Logger::shared().log("Couldn't remove the Trash record of " + resolvedPath + ": " +
                                 fileErrorDescription(removal.error),
                             LogLevel::warning, kSource);
}

} // namespace zn
