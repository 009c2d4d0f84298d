/*
 * Works out what a clean leaves behind. It merges the engine's result with the administrator pass,
 * trims item lists and category results down to what is still on disk, and builds one message for
 * the user. runCleanPass merges the results first and then builds the PathLookup and
 * RemainingSizes that survivingItems and withoutRemovedItems read. cleanOutcomeMessage then joins
 * a survivors sentence with the refused, kept, marked and failed parts.
 */
#include "ViewModels/CleanOutcome.h"

#include "Platform/core/Files/PathText.h"
#include "Platform/core/Text/StringFormat.h"
#include "Platform/core/Text/VisibleText.h"
#include "ViewModels/RemovalMessages.h"

#include <algorithm>

namespace zn {

namespace {

constexpr std::string_view kAccessMessage =
    "macOS is protecting %lld item(s). Allow access and Zelva Nexal will try again.";
constexpr std::string_view kRemovalMessage =
    "Couldn't remove %@%@. They may be in use or protected by macOS.";
// Appended after the first two names only when more than two items survive: 5 survivors give " and
// 3 more".
constexpr std::string_view kRemovalMessageTail = " and %lld more";

// "Zelva Nexal left 2 entries in place that the system could not remove: A (Bad message) and B
// (Input/output error)."
std::string failedEntriesMessage(const std::vector<FailedEntriesItem>& failed) {
    // Names stop at Refusals::kNamed entries across all items, while count sums every item's own
    // count, so the total can exceed the named ones. Counts 3 and 4 give "left 7 entries".
    std::vector<LeftEntry> named;
    std::size_t count = 0;
    for (const FailedEntriesItem& item : failed) {
        for (const LeftEntry& entry : item.entries)
            if (named.size() < Refusals::kNamed)
                named.push_back(entry);
        count += item.count;
    }
    // The singular is used only for exactly 1; zero reads "0 entries".
    return "Zelva Nexal left " + std::to_string(count) + (count == 1 ? " entry" : " entries") +
           " in place that the system could not remove: " +
           leftEntriesText(named, count, [](const std::string& path) { return visibleText(path); }) + ".";
}

} // namespace

CleaningResult mergedWithAdministratorPass(CleaningResult engine, const CleaningResult& administrator) {
    engine.freedSpace = saturatingAdd(engine.freedSpace, administrator.freedSpace);
    engine.deletedCount += administrator.deletedCount;
    engine.errors.insert(engine.errors.end(), administrator.errors.begin(), administrator.errors.end());
    engine.deletedPaths.insert(administrator.deletedPaths.begin(), administrator.deletedPaths.end());
    engine.keptForOtherUsers.insert(engine.keptForOtherUsers.end(), administrator.keptForOtherUsers.begin(),
                                    administrator.keptForOtherUsers.end());
    engine.keptForMarks.insert(engine.keptForMarks.end(), administrator.keptForMarks.begin(),
                               administrator.keptForMarks.end());
    // Taken from the administrator result alone, replacing whatever the engine result held.
    engine.administratorPassStopped = administrator.administratorPassStopped;
    // The administrator pass was given what was deferred, so nothing stays deferred after the
    // merge.
    engine.deferredToAdmin.clear();
    // An item the engine removed in part and the administrator pass removed whole leaves this
    // list, so runCleanPass records no remaining size for it.
    std::erase_if(engine.partlyRemoved, [&](const PartlyRemovedItem& item) {
        return administrator.deletedPaths.contains(item.path);
    });
    return engine;
}

std::vector<CleanableItem> survivingItems(const std::vector<CleanableItem>& items,
                                          const PathLookup& removedPaths, const PathLookup& keptPaths,
                                          const RemainingSizes& remainingSizes) {
    std::vector<CleanableItem> survivors;
    for (const auto& item : items) {
        // Purgeable space is skipped because it is not a file, and removed or kept paths are
        // skipped because no retry applies to them.
        if (item.category == CleaningCategory::purgeableSpace || removedPaths.contains(item.path) ||
            keptPaths.contains(item.path))
            continue;
        survivors.push_back(item);
        // An item removed in part stays listed at its remaining size rather than its scanned size.
        if (auto left = remainingSizes.find(item.path); left != remainingSizes.end())
            survivors.back().size = left->second;
    }
    return survivors;
}

std::optional<CategoryResult> withoutRemovedItems(const CategoryResult& result,
                                                  const PathLookup& removedPaths,
                                                  const RemainingSizes& remainingSizes) {
    // The total starts from the old one and is lowered item by item rather than summed again, so a
    // total that differs from the sum of its items keeps that difference.
    CategoryResult remaining{Uuid::random(), result.category, {}, result.totalSize};
    auto lowerTotalBy = [&](std::int64_t bytes) {
        // Clamped at zero: a total of 100 lowered by a 150-byte item ends at 0, not -50.
        remaining.totalSize = std::max<std::int64_t>(0, saturatingAdd(remaining.totalSize, -bytes));
    };
    for (const auto& item : result.items) {
        if (removedPaths.contains(item.path)) {
            // A negative item size counts as 0, so it never raises the total.
            lowerTotalBy(std::max<std::int64_t>(item.size, 0));
            continue;
        }
        remaining.items.push_back(item);
        if (auto left = remainingSizes.find(item.path); left != remainingSizes.end()) {
            // An item of 500 bytes with 200 left lowers the total by 300. If more is left than was
            // listed, the difference is negative and the total rises.
            lowerTotalBy(std::max<std::int64_t>(item.size, 0) - left->second);
            remaining.items.back().size = left->second;
        }
    }
    // No result when every item went, even if the kept total is above zero.
    if (remaining.items.empty())
        return std::nullopt;
    return remaining;
}

std::optional<std::string> cleanOutcomeMessage(const std::vector<std::string>& errors,
                                               const std::vector<CleanableItem>& survivors,
                                               bool accessWouldFix, const std::vector<KeptItem>& kept,
                                               const std::vector<RefusedItem>& refused,
                                               const std::vector<MarkedItem>& marked,
                                               const std::vector<FailedEntriesItem>& failed,
                                               const std::optional<std::string>& administratorPassStopped) {
    std::optional<std::string> message;
    // The access case wins over naming survivors and counts all of them. Otherwise the first two
    // are named by their last path component, so five survivors give "A, B" followed by " and 3
    // more".
    if (accessWouldFix) {
        message = formatString(kAccessMessage, {static_cast<long long>(survivors.size())});
    } else if (!survivors.empty()) {
        std::string names;
        for (std::size_t i = 0; i < std::min<std::size_t>(2, survivors.size()); ++i)
            names += (i > 0 ? ", " : "") + visibleText(PathText::lastPathComponent(survivors[i].path));
        std::string tail;
        if (survivors.size() > 2)
            tail = formatString(kRemovalMessageTail, {static_cast<long long>(survivors.size() - 2)});
        message = formatString(kRemovalMessage, {names, tail});
        // Why the administrator pass left them, where it stopped part way.
        if (administratorPassStopped)
            *message += " " + *administratorPassStopped;
    } else if (!errors.empty() && refused.empty() && failed.empty()) {
        message = visibleText(errors.front());
    }
    // The parts are added in a fixed order (refused, kept for others, marked, failed), each joined
    // to the message so far with a single space.
    for (const std::optional<std::string>& part :
         {refused.empty() ? std::nullopt : std::optional(refusedCleaningMessage(refused)),
          kept.empty() ? std::nullopt : std::optional(keptForOtherUsersMessage(kept)),
          marked.empty() ? std::nullopt : std::optional(keptForMarksMessage(marked)),
          failed.empty() ? std::nullopt : std::optional(failedEntriesMessage(failed))})
        if (part)
            message = message ? *message + " " + *part : *part;
    return message;
}

} // namespace zn
