/*
 * Turns folders into whole-folder cleanable items and tidies lists of them. A folder counts only
 * when it exists and measures above zero. Several folders are measured at once on the worker pool,
 * and a tool's default cache is measured while the tool is asked for its own. Overlapping results
 * are thinned so each folder is counted once, and accepted tool answers are stored in the shared
 * tool-cache record.
 */
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Logic/Removal/CleaningRoots.h"
#include "Logic/Removal/ToolCacheAnswerRule.h"
#include "Services/ScanEngine.h"


namespace zn {

namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

} // namespace

std::optional<CleanableItem> ScanEngine::wholeFolderItem(const std::string& path, const std::string& name,
                                                         CleaningCategory category) const {
    if (!fileSystem().fileExists(path).exists)
        return std::nullopt;
    // A folder too deep to size, or an empty one, is not offered; the `true` marks the item
    // selected.
    const auto size = directorySizeLocked(path);
    if (!size || *size <= 0)
        return std::nullopt;
    return CleanableItem{Uuid::random(), name, path, *size, category, true, std::nullopt};
}

std::vector<CleanableItem>
ScanEngine::wholeFolderItems(const std::vector<std::pair<std::string, std::string>>& folders,
                             CleaningCategory category) const {
    // inIndexOrder keeps each result at its folder's index, and presentItems drops the absent ones
    // without reordering the rest.
    return presentItems(
        workers().inIndexOrder<std::optional<CleanableItem>>(folders.size(), [&](std::size_t index) {
            return wholeFolderItem(folders[index].first, folders[index].second, category);
        }));
}

std::vector<CleanableItem>
ScanEngine::defaultAndReportedCacheItems(const std::string& defaultPath, const std::string& name,
                                         CleaningCategory category,
                                         const std::function<std::optional<std::string>()>& askTool) {
    std::optional<CleanableItem> atDefault;
    std::optional<std::string> answer;
    // Each of the two tasks writes only its own variable, so they need no lock between them. The
    // answer's folder is measured only after both finish, and an answer naming the default folder
    // yields that folder twice.
    workers().forEachIndex(2, [&](std::size_t index) {
        if (index == 0)
            atDefault = wholeFolderItem(defaultPath, name, category);
        else
            answer = askTool();
    });
    std::vector<CleanableItem> items;
    if (atDefault)
        items.push_back(std::move(*atDefault));
    if (answer) {
        if (auto atAnswer = wholeFolderItem(*answer, name, category))
            items.push_back(std::move(*atAnswer));
    }
    return items;
}

std::vector<CleanableItem> ScanEngine::withoutNestedItems(const std::vector<CleanableItem>& items) const {
    // Compared where the folders really are: a link may give the same folder a second name.
    std::vector<std::string> places;
    for (const CleanableItem& item : items) {
        std::string standardized = PathText::standardizingPath(item.path, home_);
        places.push_back(isAbsolute(standardized) ? resolvingSymlinksInPath(standardized) : standardized);
    }
    std::vector<CleanableItem> kept;
    // An item is dropped when its place lies strictly inside any other's or equals an earlier
    // one's. For example, "/u/.npm/_cacache" beside "/u/.npm" is dropped, and of two "/u/.npm"
    // entries only the first stays.
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < items.size() && !covered; ++j) {
            if (j != i)
                covered =
                    PathText::isStrictlyInside(places[i], places[j]) || (j < i && places[i] == places[j]);
        }
        if (!covered)
            kept.push_back(items[i]);
    }
    return kept;
}

void ScanEngine::keepAcceptedCacheAnswers(
    CleaningCategory category,
    const std::vector<std::pair<std::string, std::optional<PackageTool>>>& answers) const {
    // Answers whose path cannot be resolved are dropped. replace swaps in the whole list, so a
    // scan with no answers clears the category's earlier ones.
    std::vector<ToolCacheFolders::Answer> folders;
    for (const auto& [answer, tool] : answers)
        if (auto resolved = resolvedPathIfResolvable(PathText::standardizingPath(answer, home_)))
            folders.push_back({std::move(*resolved), tool});
    options_.toolCacheFolders->replace(category, std::move(folders));
}

std::optional<std::string> ScanEngine::cacheAnswerRefusal(const std::string& answer) const {
    const ToolCacheAnswerRule rule({home_, options_.dataHome, options_.configHome, options_.runningProgram,
                                    SystemCleaningFolders{}.allowedRoots});
    return rule.refusal(answer);
}

} // namespace zn
