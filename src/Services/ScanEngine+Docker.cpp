/*
 * Finds Docker's disposable data for the dockerCache category. A fixed list of folders under the
 * home is offered whole, each named by dockerFileName. Meanwhile the first installed docker binary
 * is asked through `docker system df` how much it could reclaim by itself. That figure becomes one
 * extra, unselected item whose path is the binary. The tool's output is split into non-empty lines
 * and words, and the first word of each line is read as a human-readable size.
 */
#include "Logic/Removal/NamedTargets.h"
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Processes/Process.h"
#include "Platform/core/Text/Utf8.h"
#include "Services/ScanEngine.h"

#include <array>
#include <utility>

namespace zn {

namespace {

constexpr const char* kReclaimableSource = "reclaimableDockerSpace(dockerBin:)";
constexpr const char* kReclaimableItemName = "More Docker space you can free";

// Tested over the whole path, home folder included, in this order; the first match names the folder.
constexpr std::array<std::pair<const char*, const char*>, 6> kDockerFolderNames{{
    {"/Data/cache", "Docker build files"},
    {"/Data/log", "Docker activity files"},
    {"/Data/tmp", "Docker temporary files"},
    {"Group Containers", "Docker helper files"},
    {"cli-plugins", "Docker plugin downloads"},
    {"buildx", "Docker builder files"},
}};

// The pieces of `text` between `separator`s, empty ones left out.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // `<=` keeps the piece after the last separator. For "a\n\nb": "a" is taken, the empty piece
    // at 2 is skipped, "b" ends at 4, start becomes 5 and the loop stops. Empty text gives no
    // pieces.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace

std::string ScanEngine::dockerFileName(const std::string& path) {
    // The path is tested for each marker as a substring anywhere in it, in table order, so an
    // earlier marker wins over a later one.
    for (const auto& [marker, name] : kDockerFolderNames) {
        if (path.find(marker) != std::string::npos)
            return name;
    }
    // A path with no marker is named by its last component.
    return PathText::lastPathComponent(path);
}

std::vector<std::string> ScanEngine::dockerFolders() const {
    std::vector<std::string> folders;
    for (const char* suffix : kDockerFolders)
        folders.push_back(home_ + suffix);
    return folders;
}

CategoryResult ScanEngine::scanDockerCacheLocked() {
    std::vector<std::pair<std::string, std::string>> folders;
    for (std::string& path : dockerFolders())
        folders.emplace_back(path, dockerFileName(path));

    // The container tool is asked while the folders are measured.
    std::vector<CleanableItem> items;
    std::optional<CleanableItem> reclaimableItem;
    // Two tasks: index 0 measures the folders and index 1 asks the container tool. Each writes a
    // different local.
    workers().forEachIndex(2, [&](std::size_t index) {
        if (index == 0)
            items = wholeFolderItems(folders, CleaningCategory::dockerCache);
        else
            reclaimableItem = reclaimableDockerItem();
    });
    // The reclaimable item, when there is one, comes after all the folder items.
    if (reclaimableItem)
        items.push_back(std::move(*reclaimableItem));
    return resultOf(CleaningCategory::dockerCache, std::move(items));
}

std::optional<CleanableItem> ScanEngine::reclaimableDockerItem() {
    // Only the first docker place that exists is asked. If its answer is missing or below 1 byte,
    // later places are not tried.
    for (const std::string& docker : options_.dockerPlaces) {
        if (!fileSystem().fileExists(docker).exists)
            continue;
        // Space only the container tool itself can free: shown for review, never selected. Its path names
        // the tool that was asked, not something to remove.
        std::optional<std::int64_t> reclaimable = reclaimableDockerSpace(docker);
        if (!reclaimable || *reclaimable < 1)
            return std::nullopt;
        return CleanableItem{Uuid::random(), kReclaimableItemName,          docker,
                             *reclaimable,   CleaningCategory::dockerCache, false,
                             std::nullopt};
    }
    return std::nullopt;
}

std::optional<std::int64_t> ScanEngine::reclaimableDockerSpace(const std::string& dockerBin) {
    // With this format docker prints one reclaimable figure per line, such as "2.5GB (40%)", and
    // only its first word is parsed.
    ProcessRequest request{dockerBin, {"system", "df", "--format", "{{.Reclaimable}}"}};
    request.timeLimit = options_.toolTimeLimit;
    ProcessResult run = runProcess(request);
    // Only a start failure or a timeout is logged. A nonzero exit, or output that is not UTF-8,
    // returns none without a log line.
    if (!run.started || run.timedOut) {
        const std::string reason =
            run.started ? toolTimeLimitDescription() : fileErrorDescription(run.startErrno);
        Logger::shared().log("docker system df failed: " + reason, LogLevel::warning, kReclaimableSource);
        return std::nullopt;
    }
    if (!run.succeeded() || !isValidUtf8(run.standardOutput))
        return std::nullopt;

    std::int64_t total = 0;
    for (std::string_view line : nonEmptyPieces(run.standardOutput, '\n')) {
        std::vector<std::string_view> words = nonEmptyPieces(line, ' ');
        std::optional<std::int64_t> bytes =
            parseHumanBytes(words.empty() ? std::string_view{} : words.front());
        std::int64_t sum = 0;
        // A size that would overflow the total is as unreadable as a size that is not one.
        if (bytes && !__builtin_add_overflow(total, *bytes, &sum))
            total = sum;
    }
    // A total of 0, for instance when no line parsed, is treated by reclaimableDockerItem like no
    // answer.
    return total;
}

} // namespace zn
