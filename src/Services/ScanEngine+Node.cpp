#include "Logic/Removal/CleaningPathRules.h"
#include "Logic/Removal/NamedTargets.h"
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Text/Whitespace.h"
#include "Services/ScanEngine.h"

#include <optional>

namespace zn {

namespace {

constexpr const char* kNodeSource = "scanNodeCache()";
constexpr std::string_view kNvmVersionsFolder = "/.nvm/versions/node";

// The tool and the arguments that make it print its cache folder.
struct DetectionCommand {
    std::string cli;
    std::vector<std::string> args;
};

DetectionCommand detectionCommandOf(PackageTool tool) {
    switch (tool) {
    case PackageTool::npm:
        return {"npm", {"config", "get", "cache"}};
    case PackageTool::yarn:
        return {"yarn", {"cache", "dir"}};
    case PackageTool::pnpm:
        return {"pnpm", {"store", "path"}};
    }
    return {};
}

} // namespace

std::optional<std::string>
ScanEngine::locateExecutableLocked(const std::string& name,
                                   const std::vector<std::string>& searchPaths) const {
    const FileSystem& files = fileSystem();
    for (const std::string& directory : searchPaths) {
        std::string candidate = PathText::appendingPathComponent(directory, name);
        if (files.isExecutableFile(candidate))
            return candidate;
        if (!directory.ends_with(kNvmVersionsFolder))
            continue;
        // nvm keeps each Node version, with the package managers installed for it, in its own folder.
        DirectoryListing versions = files.contentsOfDirectory(directory);
        for (const std::string& version : versions.names) {
            std::string inVersion = PathText::appendingPathComponent(directory, version + "/bin/" + name);
            if (files.isExecutableFile(inVersion))
                return inVersion;
        }
    }
    return std::nullopt;
}

CategoryResult ScanEngine::scanNodeCacheLocked() {
    std::vector<std::string> searchPaths = options_.nodeToolSystemSearchPaths;
    for (const char* suffix : {"/.local/bin", "/.volta/bin", "/.nvm/versions/node"})
        searchPaths.push_back(home_ + suffix);

    // The three managers are handled side by side, each tool asked while its default folder is measured;
    // the items keep the managers' order.
    std::vector<std::optional<std::string>> answers(kPackageManagerFolders.size());
    auto perManager = workers().inIndexOrder<std::vector<CleanableItem>>(
        kPackageManagerFolders.size(), [&](std::size_t index) {
            const PackageManagerFolder& manager = kPackageManagerFolders[index];
            const std::string defaultPath = home_ + manager.homeSuffix;
            auto askTool = [&]() -> std::optional<std::string> {
                answers[index] = reportedNodeToolCache(manager.tool, defaultPath, searchPaths);
                return answers[index];
            };
            return defaultAndReportedCacheItems(defaultPath, manager.name, CleaningCategory::nodeCache, askTool);
        });
    std::vector<std::pair<std::string, std::optional<PackageTool>>> accepted;
    for (std::size_t index = 0; index < kPackageManagerFolders.size(); ++index)
        if (answers[index])
            accepted.emplace_back(std::move(*answers[index]), kPackageManagerFolders[index].tool);
    keepAcceptedCacheAnswers(CleaningCategory::nodeCache, accepted);
    return resultOf(CleaningCategory::nodeCache, withoutNestedItems(joinedItems(std::move(perManager))));
}

std::optional<std::string> ScanEngine::reportedNodeToolCache(PackageTool tool, const std::string& defaultPath,
                                                             const std::vector<std::string>& searchPaths) {
    const auto [cli, args] = detectionCommandOf(tool);
    std::optional<std::string> executable = locateExecutableLocked(cli, searchPaths);
    if (!executable)
        return std::nullopt;
    std::optional<std::string> output = runCommandReadingStdoutLocked(*executable, args);
    if (!output)
        return std::nullopt;
    const std::string answer(trimmingWhitespaceAndNewlines(*output));
    if (answer.empty())
        return std::nullopt;

    // The default folder, however it is written, is offered as the default already.
    const std::string standardized = PathText::standardizingPath(answer, home_);
    const std::string standardDefault = PathText::standardizingPath(defaultPath, home_);
    if (standardized == standardDefault ||
        (CleaningPathRules::isAbsolutePathText(standardized) &&
         resolvingSymlinksInPath(standardized) == resolvingSymlinksInPath(standardDefault)))
        return std::nullopt;
    // A user setting may point the cache at any folder, and the folder would be cleaned as a whole: it is
    // taken only where it lies apart from the user's own folders and holds nothing but the tool's cache.
    std::optional<std::string> refusal = cacheAnswerRefusal(answer);
    if (!refusal) {
        const ToolCacheLayout layout = readToolCacheLayout(tool, resolvingSymlinksInPath(standardized));
        if (layout.contents == ToolCacheLayout::Contents::missing)
            return std::nullopt;
        if (layout.contents == ToolCacheLayout::Contents::somethingElse)
            refusal = layout.strayEntry.empty()
                          ? "can't be read as a folder of " + cli + "'s cache"
                          : "holds \"" + layout.strayEntry + "\", which " + cli + " keeps nowhere in its cache";
    }
    if (refusal) {
        Logger::shared().log("Refusing suspicious " + cli + " cache path: " + answer + " " + *refusal,
                             LogLevel::warning, kNodeSource);
        return std::nullopt;
    }
    return answer;
}

} // namespace zn
