/*
 * Finds Homebrew's download cache for the coding-tool category. scanBrewCacheLocked passes the
 * default folder under the home's Library/Caches to defaultAndReportedCacheItems, together with a
 * lambda that asks reportedBrewCache for brew's own answer. reportedBrewCache runs the first brew
 * it finds with `--cache`, with HOMEBREW_ variables removed and a time limit set. It keeps the
 * answer only if it passes the shared refusal checks and lies inside a known cache root. The
 * lambda records each new accepted answer for keepAcceptedCacheAnswers.
 */
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Processes/Process.h"
#include "Platform/core/Text/Utf8.h"
#include "Platform/core/Text/Whitespace.h"
#include "Services/ScanEngine.h"

namespace zn {

namespace {

constexpr const char* kBrewSource = "scanBrewCache()";
constexpr const char* kBrewItemName = "Coding tool downloads";

// True when the path equals or lies within at least one root; an empty roots list gives false.
bool isInsideAny(const std::string& path, const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        if (PathText::isSameOrInside(path, root))
            return true;
    }
    return false;
}

} // namespace

std::string ScanEngine::brewDefaultCache() const {
    return home_ + "/Library/Caches/Homebrew";
}

CategoryResult ScanEngine::scanBrewCacheLocked() {
    const std::string defaultCache = brewDefaultCache();
    std::vector<std::pair<std::string, std::optional<PackageTool>>> accepted;
    // An answer that standardizes to the same path as the default gives nothing, since the default
    // is already passed in; any other answer is recorded with no package tool.
    auto askBrew = [&]() -> std::optional<std::string> {
        std::optional<std::string> answer = reportedBrewCache();
        if (!answer) {
            Logger::shared().log("Homebrew not found at standard paths; scanning default cache location only",
                                 LogLevel::info, kBrewSource);
            return std::nullopt;
        }
        if (PathText::standardizingPath(*answer, home_) == PathText::standardizingPath(defaultCache, home_))
            return std::nullopt;
        accepted.emplace_back(*answer, std::nullopt); // its place alone decides
        return answer;
    };
    std::vector<CleanableItem> items =
        defaultAndReportedCacheItems(defaultCache, kBrewItemName, CleaningCategory::brewCache, askBrew);
    keepAcceptedCacheAnswers(CleaningCategory::brewCache, accepted);
    return resultOf(CleaningCategory::brewCache, withoutNestedItems(items));
}

std::optional<std::string> ScanEngine::reportedBrewCache() {
    const std::string* brew = nullptr;
    // The first listed place that exists is the brew that is run; later places are not tried, even
    // if that run fails.
    for (const std::string& place : options_.brewPlaces) {
        if (fileSystem().fileExists(place).exists) {
            brew = &place;
            break;
        }
    }
    if (!brew)
        return std::nullopt;

    // The user's Homebrew settings could point the answer anywhere; only the stock cache places count.
    ProcessRequest request{*brew, {"--cache"}};
    request.removedVariablePrefixes = {"HOMEBREW_"};
    request.timeLimit = options_.toolTimeLimit;
    ProcessResult run = runProcess(request);
    // A run that never started reports its errno, and one that ran past options_.toolTimeLimit
    // reports the limit instead.
    if (!run.started || run.timedOut) {
        const std::string reason =
            run.started ? toolTimeLimitDescription() : fileErrorDescription(run.startErrno);
        Logger::shared().log("Failed to run " + *brew + " --cache: " + reason, LogLevel::warning,
                             kBrewSource);
        return std::nullopt;
    }
    if (!isValidUtf8(run.standardOutput))
        return std::nullopt;
    const std::string answer(trimmingWhitespaceAndNewlines(run.standardOutput));
    if (answer.empty())
        return std::nullopt;

    std::vector<std::string> acceptedRoots{home_ + "/Library/Caches/Homebrew"};
    acceptedRoots.insert(acceptedRoots.end(), options_.brewSystemCacheRoots.begin(),
                         options_.brewSystemCacheRoots.end());
    std::optional<std::string> refusal = cacheAnswerRefusal(answer);
    // The roots are tested only when the shared checks pass, so a shared refusal's reason is the
    // one logged.
    if (!refusal && !isInsideAny(PathText::standardizingPath(answer, home_), acceptedRoots))
        refusal = "lies outside Homebrew's own cache folders";
    if (refusal) {
        Logger::shared().log("Refusing suspicious brew cache path: " + answer + " " + *refusal,
                             LogLevel::warning, kBrewSource);
        return std::nullopt;
    }
    return answer;
}

} // namespace zn
