/*
 * Builds the engine and routes each scan to its scanner. Construction trims the home path, fills
 * every option seam left empty with a default, and sets up the protected places from both. Each
 * public call takes the one mutex and runs the matching Locked form. Every scanner hands its items
 * through resultOf, which drops those reaching a protected place and totals the rest.
 */
#include "Services/ScanEngine.h"

#include "Platform/core/Files/UserFolders.h"
#include "Platform/core/Removal/HomeTrash.h"
#include "Services/ScanEngine+CleanupTargets.h"

namespace zn {

namespace {

// A lone "/" and an empty string stay as they are because of the size check, while "/Users/a//"
// becomes "/Users/a".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Seams that were supplied stay untouched, so a caller can pass its own file system, clock or
// pool; each missing one gets the live default.
ScanEngineOptions withSeamsFilled(ScanEngineOptions options) {
    if (!options.volumeInfo)
        options.volumeInfo = std::make_shared<StatvfsVolumeInfo>();
    if (!options.fileSystem)
        options.fileSystem = std::make_shared<PosixFileSystem>();
    if (!options.workers)
        options.workers = WorkerPool::shared();
    if (!options.now)
        options.now = [] { return std::chrono::system_clock::now(); };
    if (!options.toolCacheFolders)
        options.toolCacheFolders = std::make_shared<ToolCacheFolders>();
    return options;
}

// Only the XDG variables and the tool-cache record are set here; a null record is replaced by a
// fresh one in withSeamsFilled.
ScanEngineOptions currentUserOptions(std::shared_ptr<ToolCacheFolders> toolCacheFolders) {
    ScanEngineOptions options;
    options.dataHome = currentDataHomeVariable();
    options.configHome = currentConfigHomeVariable();
    options.toolCacheFolders = std::move(toolCacheFolders);
    return options;
}

} // namespace

ScanEngine::ScanEngine(std::shared_ptr<ToolCacheFolders> toolCacheFolders)
    : ScanEngine(currentUserHomeDirectory(), currentUserOptions(std::move(toolCacheFolders))) {}

// The initialisers run in declaration order (home_, options_, protectedPlaces_), which is what
// lets protectedPlaces_ read the trimmed home and the filled options. Reordering those members
// would hand it unset values.
ScanEngine::ScanEngine(std::string home, ScanEngineOptions options)
    : home_(withoutTrailingSlashes(std::move(home))), options_(withSeamsFilled(std::move(options))),
      protectedPlaces_(home_, options_.runningProgram) {}

CategoryResult ScanEngine::resultOf(CleaningCategory category, std::vector<CleanableItem> items) const {
    // Judged side by side (a char each: no shared bits between threads); most items need one lstat.
    const std::vector<char> leadsToProtected = workers().inIndexOrder<char>(
        items.size(), [&](std::size_t index) { return protectedPlaces_.mayLeadToOne(items[index].path); });
    // Kept items stay in their original order, and each one is moved out of the by-value list.
    std::vector<CleanableItem> kept;
    for (std::size_t index = 0; index < items.size(); ++index)
        if (!leadsToProtected[index])
            kept.push_back(std::move(items[index]));
    // Each call draws a fresh random id, so two scans of one category never share an id.
    CategoryResult result{Uuid::random(), category, std::move(kept), 0};
    result.totalSize = totalSizeOf(result.items);
    return result;
}

CategoryResult ScanEngine::scanCategoryLocked(CleaningCategory category) {
    switch (category) {
    case CleaningCategory::smartScan:
        // Quick Clean is put together by the application from four other categories.
        return resultOf(category, {});
    case CleaningCategory::systemJunk:
        return scanSystemJunkLocked();
    case CleaningCategory::userCache:
        return scanUserCacheLocked();
    case CleaningCategory::privacySweep:
        return scanPrivacySweepLocked();
    case CleaningCategory::aiApps:
        return scanAIAppsLocked();
    case CleaningCategory::mailAttachments:
        return scanMailAttachmentsLocked();
    case CleaningCategory::trashBins:
        return scanTrashLocked();
    case CleaningCategory::largeFiles:
        return scanLargeFilesLocked();
    case CleaningCategory::purgeableSpace:
        return scanPurgeableSpaceLocked();
    case CleaningCategory::xcodeJunk:
        return scanXcodeJunkLocked();
    case CleaningCategory::brewCache:
        return scanBrewCacheLocked();
    case CleaningCategory::nodeCache:
        return scanNodeCacheLocked();
    case CleaningCategory::dockerCache:
        return scanDockerCacheLocked();
    }
    // Reached only for a value outside the named categories, such as one cast from an integer; it
    // gives an empty result like Quick Clean.
    return resultOf(category, {});
}

// Each public operation holds the mutex for its whole run and does its work through the locked form.

CategoryResult ScanEngine::scanCategory(CleaningCategory category) {
    // std::mutex is not recursive, so a Locked form must never call a public one, or the thread
    // blocks on itself.
    std::lock_guard lock(mutex_);
    return scanCategoryLocked(category);
}

// An empty list gives an empty result. The worker tasks call only the Locked forms, so they run
// while this thread holds the lock without taking it themselves.
std::vector<CategoryResult> ScanEngine::scanCategories(const std::vector<CleaningCategory>& categories) {
    std::lock_guard lock(mutex_);
    // The scanners only read the engine's settings, so they can run side by side: one scanner's tool runs
    // while another walks its folders.
    return workers().inIndexOrder<CategoryResult>(
        categories.size(), [&](std::size_t index) { return scanCategoryLocked(categories[index]); });
}

DiskInfo ScanEngine::getDiskInfo() {
    std::lock_guard lock(mutex_);
    return getDiskInfoLocked();
}

CategoryResult ScanEngine::scanSystemJunk() {
    std::lock_guard lock(mutex_);
    return scanSystemJunkLocked();
}

CategoryResult ScanEngine::scanUserCache() {
    std::lock_guard lock(mutex_);
    return scanUserCacheLocked();
}

CategoryResult ScanEngine::scanPrivacySweep() {
    std::lock_guard lock(mutex_);
    return scanPrivacySweepLocked();
}

CategoryResult ScanEngine::scanAIApps() {
    std::lock_guard lock(mutex_);
    return scanAIAppsLocked();
}

CategoryResult ScanEngine::scanMailAttachments() {
    std::lock_guard lock(mutex_);
    return scanMailAttachmentsLocked();
}

CategoryResult ScanEngine::scanTrash() {
    std::lock_guard lock(mutex_);
    return scanTrashLocked();
}

CategoryResult ScanEngine::scanLargeFiles() {
    std::lock_guard lock(mutex_);
    return scanLargeFilesLocked();
}

CategoryResult ScanEngine::scanPurgeableSpace() {
    std::lock_guard lock(mutex_);
    return scanPurgeableSpaceLocked();
}

CategoryResult ScanEngine::scanXcodeJunk() {
    std::lock_guard lock(mutex_);
    return scanXcodeJunkLocked();
}

CategoryResult ScanEngine::scanBrewCache() {
    std::lock_guard lock(mutex_);
    return scanBrewCacheLocked();
}

CategoryResult ScanEngine::scanNodeCache() {
    std::lock_guard lock(mutex_);
    return scanNodeCacheLocked();
}

CategoryResult ScanEngine::scanDockerCache() {
    std::lock_guard lock(mutex_);
    return scanDockerCacheLocked();
}

// The recursive and depth arguments are unnamed and ignored, so the listing is always one level
// deep.
std::vector<CleanableItem> ScanEngine::scanDirectory(const std::string& path, CleaningCategory category, bool,
                                                     int, const std::unordered_set<std::string>& excluding) {
    std::lock_guard lock(mutex_);
    return scanDirectoryLocked(path, category, excluding);
}

std::int64_t ScanEngine::directorySize(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A tree too deep to size reads as 0 here, the same as an empty folder.
    return directorySizeLocked(path).value_or(0);
}

std::optional<Date> ScanEngine::fileModDate(const std::string& path) {
    std::lock_guard lock(mutex_);
    return fileModDateLocked(path);
}

std::vector<CleanableItem> ScanEngine::deduplicatedItems(const std::vector<CleanableItem>& items) {
    std::lock_guard lock(mutex_);
    return deduplicatedItemsLocked(items);
}

std::optional<std::string> ScanEngine::runCommandReadingStdout(const std::string& executable,
                                                               const std::vector<std::string>& args) {
    // This call waits for any scan in progress, including one that is itself waiting on a tool up
    // to its time limit.
    std::lock_guard lock(mutex_);
    return runCommandReadingStdoutLocked(executable, args);
}

std::optional<std::string> ScanEngine::locateExecutable(const std::string& name,
                                                        const std::vector<std::string>& searchPaths) {
    std::lock_guard lock(mutex_);
    return locateExecutableLocked(name, searchPaths);
}

} // namespace zn
