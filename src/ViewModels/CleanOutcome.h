#pragma once

#include "Models/CleanableItem.h"
#include "Services/CleaningEngine.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zn {

// Paths hashed for looking items up: a clean's hundred thousand paths share long beginnings, which make
// every step of an ordered set's search a long comparison.
class PathLookup {
public:
    PathLookup() = default;
    explicit PathLookup(const std::set<std::string>& paths) : paths_(paths.begin(), paths.end()) {}

    void add(const std::set<std::string>& paths) { paths_.insert(paths.begin(), paths.end()); }
    bool contains(const std::string& path) const { return paths_.contains(path); }

private:
    std::unordered_set<std::string> paths_;
};

// What is left of the items a clean removed in part, by path.
using RemainingSizes = std::unordered_map<std::string, std::int64_t>;

// The engine's pass and the administrator pass as one result: sums, errors in order (the engine's first),
// the union of removed paths, what each kept; the administrator pass defers nothing further. An item the
// engine removed in part and the administrator pass removed is no longer partly removed.
CleaningResult mergedWithAdministratorPass(CleaningResult engine, const CleaningResult& administrator);

// The items a clean left on disk to retry, in list order, each with what is left of it. Purgeable space is
// not a file, so it never survives (its release is measured, not checked), and an item of `removedPaths`
// (removed, or gone anyway) or of `keptPaths` (kept for another user, refused by the rules, kept for a mark
// or for entries the system failed on, which no retry lifts) is not there to retry.
std::vector<CleanableItem> survivingItems(const std::vector<CleanableItem>& items,
                                          const PathLookup& removedPaths, const PathLookup& keptPaths,
                                          const RemainingSizes& remainingSizes = {});

// The result without the items whose path was removed, and with the items removed in part at what is left
// of them; a new id and a total changed by as much, so a total that deliberately leaves items out
// (purgeable space) keeps its rule. None when nothing remains.
std::optional<CategoryResult> withoutRemovedItems(const CategoryResult& result,
                                                  const PathLookup& removedPaths,
                                                  const RemainingSizes& remainingSizes = {});

// The one message that sums up a clean's failures, what the rules refused, what it kept for other users,
// what it kept for the marks on it and what the system failed on; none when nothing failed, was refused or
// was kept. The error texts of a refusal and of entries the system failed on are for the log: the message
// says why in words of its own, naming each entry the system failed on with its cause (the first ten, and
// how many more). Survivors of an administrator pass that stopped part way are told with why it stopped
// (`administratorPassStopped`).
std::optional<std::string>
cleanOutcomeMessage(const std::vector<std::string>& errors, const std::vector<CleanableItem>& survivors,
                    bool accessWouldFix, const std::vector<KeptItem>& kept = {},
                    const std::vector<RefusedItem>& refused = {}, const std::vector<MarkedItem>& marked = {},
                    const std::vector<FailedEntriesItem>& failed = {},
                    const std::optional<std::string>& administratorPassStopped = {});

} // namespace zn
