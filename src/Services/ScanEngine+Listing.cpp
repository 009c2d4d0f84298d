/*
 * Turns a folder's direct entries into cleanable items, sized on worker threads and kept in
 * listing order. scanDirectoryLocked lists the folder and hands each name to listedItem.
 * listedItem skips excluded paths, links and entries of 1024 bytes or less, and sizes folders
 * through directorySizeLocked, which logs any folder it cannot size. scanDirectoriesLocked scans
 * several folders side by side. presentItems, joinedItems and deduplicatedItemsLocked flatten and
 * filter the lists that these and other scans gather.
 */
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "Services/ScanEngine.h"

namespace zn {

namespace {
// Entries of this size or less are not worth offering.
constexpr std::int64_t kListingMinimumExclusive = 1024;
} // namespace

std::vector<CleanableItem>
ScanEngine::scanDirectoryLocked(const std::string& path, CleaningCategory category,
                                const std::unordered_set<std::string>& excluding) const {
    const FileSystem& files = fileSystem();
    // A missing or unreadable folder gives no items and logs nothing; a folder that exists but
    // cannot be listed is logged.
    if (!files.fileExists(path).exists || !files.isReadable(path))
        return {};

    DirectoryListing listing = files.contentsOfDirectory(path);
    if (!listing.listed) {
        Logger::shared().log("Cannot enumerate " + path + ": " + fileErrorDescription(listing.errorCode),
                             LogLevel::warning, "scanDirectory(path:category:recursive:maxDepth:excluding:)");
        return {};
    }

    // Entries are sized side by side; the items keep the listing's order.
    return presentItems(
        workers().inIndexOrder<std::optional<CleanableItem>>(listing.names.size(), [&](std::size_t index) {
            return listedItem(path, listing.names[index], category, excluding);
        }));
}

std::optional<CleanableItem> ScanEngine::listedItem(const std::string& folder, const std::string& name,
                                                    CleaningCategory category,
                                                    const std::unordered_set<std::string>& excluding) const {
    const FileSystem& files = fileSystem();
    std::string fullPath = PathText::appendingPathComponent(folder, name);
    // excluding holds standardized paths, so each entry is standardized before the lookup; an
    // empty set skips that work.
    if (!excluding.empty() && excluding.contains(PathText::standardizingPath(fullPath, home_)))
        return std::nullopt;
    FileExistence existence = files.fileExists(fullPath);
    if (!existence.exists)
        return std::nullopt;
    // These attributes are of the entry itself, so a link, whether to a file or to a folder, is
    // never offered.
    AttributesReading own = files.attributesOfItem(fullPath);
    if (own.attributes && own.attributes->type == FileType::symbolicLink)
        return std::nullopt;

    std::int64_t size = 0;
    std::optional<Date> lastModified;
    if (existence.isDirectory) {
        const auto folderSize = directorySizeLocked(fullPath);
        if (!folderSize)
            return std::nullopt;
        size = *folderSize;
        // The folder's date is read only when its size will pass the minimum below.
        if (size > kListingMinimumExclusive)
            lastModified = fileModDateLocked(fullPath);
    } else {
        if (!own.attributes)
            return std::nullopt;
        size = own.attributes->size;
        lastModified = own.attributes->modificationDate;
    }
    // The minimum is exclusive: an entry of exactly 1024 bytes is dropped, and one of 1025 is
    // kept.
    if (size <= kListingMinimumExclusive)
        return std::nullopt;
    return CleanableItem{Uuid::random(), name, std::move(fullPath), size, category, true, lastModified};
}

std::vector<CleanableItem> ScanEngine::scanDirectoriesLocked(const std::vector<std::string>& folders,
                                                             CleaningCategory category) const {
    return joinedItems(
        workers().inIndexOrder<std::vector<CleanableItem>>(folders.size(), [&](std::size_t index) {
            return scanDirectoryLocked(folders[index], category, {});
        }));
}

// Empty results are dropped, and the rest keep their order.
std::vector<CleanableItem> ScanEngine::presentItems(std::vector<std::optional<CleanableItem>> found) {
    std::vector<CleanableItem> items;
    for (auto& item : found) {
        if (item)
            items.push_back(std::move(*item));
    }
    return items;
}

std::vector<CleanableItem> ScanEngine::joinedItems(std::vector<std::vector<CleanableItem>> lists) {
    std::vector<CleanableItem> items;
    for (auto& list : lists)
        items.insert(items.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    return items;
}

// A size that can't be found is logged as too deep to check, and the callers here then drop that
// entry.
std::optional<std::int64_t> ScanEngine::directorySizeLocked(const std::string& path) const {
    std::optional<std::int64_t> size = fileSystem().directorySize(path);
    if (!size)
        Logger::shared().log("Left out " + path + ": " + removalErrorDescription(kTooDeepToCheck),
                             LogLevel::warning, "directorySize(path:)");
    return size;
}

std::optional<Date> ScanEngine::fileModDateLocked(const std::string& path) const {
    AttributesReading reading = fileSystem().attributesOfItem(path);
    if (!reading.attributes)
        return std::nullopt;
    return reading.attributes->modificationDate;
}

// The first item for each standardized path is kept, in input order; later items with the same
// path, however written, are dropped.
std::vector<CleanableItem>
ScanEngine::deduplicatedItemsLocked(const std::vector<CleanableItem>& items) const {
    std::unordered_set<std::string> seen;
    std::vector<CleanableItem> kept;
    for (const CleanableItem& item : items) {
        if (seen.insert(PathText::standardizingPath(item.path, home_)).second)
            kept.push_back(item);
    }
    return kept;
}

} // namespace zn
