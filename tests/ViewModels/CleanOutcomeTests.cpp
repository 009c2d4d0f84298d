/*
 * Tests the functions that turn a clean's raw results into what the app keeps and tells.
 * mergedWithAdministratorPass folds an administrator pass into the engine's result, and
 * withoutRemovedItems and survivingItems prune a category's items by the paths that went.
 * cleanOutcomeMessage composes the text shown after a clean, and AppSection is checked for
 * equality and hashing. Each test builds CleaningResult or CategoryResult values by hand with
 * makeItem, so every figure and sentence checked here follows from those literals alone.
 */
#include "ViewModels/AppSection.h"
#include "ViewModels/CleanOutcome.h"
#include "appsupport/AppStateHarness.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace zn {
namespace {

using enum CleaningCategory;
using test::makeItem;

// Sums and lists are joined: freed space 100 + 5 = 105, deleted count 2 + 1 = 3, engine errors
// before administrator errors, and deleted paths unioned. The one deferred item, /deferred, is
// among the administrator's deleted paths, and the merged deferred list comes out empty.
TEST(CleanOutcome, AdministratorPassMergesAfterTheEngine) {
    auto deferred = makeItem(systemJunk, "/deferred", 5, true);
    // Read positionally against the checks below: freed space, deleted count, errors, deleted
    // paths, then items deferred to the administrator.
    CleaningResult engine{100, 2, {"engine error"}, {"/a", "/b"}, {deferred}};
    CleaningResult administrator{5, 1, {"admin survivor"}, {"/deferred"}, {deferred}};
    CleaningResult merged = mergedWithAdministratorPass(engine, administrator);
    EXPECT_EQ(merged.freedSpace, 105);
    EXPECT_EQ(merged.deletedCount, 3);
    EXPECT_EQ(merged.errors, (std::vector<std::string>{"engine error", "admin survivor"}));
    EXPECT_EQ(merged.deletedPaths, (std::set<std::string>{"/a", "/b", "/deferred"}));
    EXPECT_TRUE(merged.deferredToAdmin.empty());
}

TEST(CleanOutcome, PruningKeepsOrderAndLowersTheTotal) {
    auto a = makeItem(dockerCache, "/a", 10, true);
    auto b = makeItem(dockerCache, "/b", 20, true);
    auto reclaimable = makeItem(dockerCache, "docker://reclaimable", 400, false);
    CategoryResult result{Uuid::random(), dockerCache, {a, b, reclaimable}, 430};
    auto remaining = withoutRemovedItems(result, PathLookup(std::set<std::string>{"/a"}));
    ASSERT_TRUE(remaining);
    // The pruned result is a new result with its own id, not the old one edited in place.
    EXPECT_NE(remaining->id, result.id);
    EXPECT_EQ(remaining->items, (std::vector<CleanableItem>{b, reclaimable}));
    EXPECT_EQ(remaining->totalSize, 420);
    // When every listed path is gone, no result is returned at all, so the category can drop out.
    EXPECT_FALSE(withoutRemovedItems(result, PathLookup(std::set<std::string>{"/a", "/b", "docker://reclaimable"})));
}

// The engine's raw error lines are passed in, but the message is built from the refused items and
// their CleaningRefusal reasons, never quoted from those lines.
TEST(CleanOutcome, RefusedItemsAreToldWhyNeverAsProtectedBySystem) {
    const std::vector<RefusedItem> refused{{"/h/.ollama/logs", CleaningRefusal::outsideCleanedPlaces},
                                           {"/h/link", CleaningRefusal::leadsOutsideCleanedPlaces}};
    const std::vector<std::string> errors{"Skipped symlink or unsafe path: /h/.ollama/logs lies outside",
                                          "Skipped symlink or unsafe path: /h/link leads outside"};
    // With no failed items, the message counts the refused items (2) and explains only the first,
    // with its reason.
    EXPECT_EQ(cleanOutcomeMessage(errors, {}, false, {}, refused),
              "Zelva Nexal left 2 items in place that it may not remove, such as /h/.ollama/logs, which lies "
              "outside the places this category cleans.");
    // Beside an item that failed, each is told in its own words.
    auto stuck = makeItem(userCache, "/h/Library/Caches/stuck.log", 5, true);
    // A failed item leads with the "Couldn't remove" sentence; the single refused item then
    // follows with its own reason.
    EXPECT_EQ(
        cleanOutcomeMessage(errors, {stuck}, false, {}, {refused.back()}),
        "Couldn't remove stuck.log. They may be in use or protected by macOS. Zelva Nexal left 1 item in "
        "place: /h/link leads through a link outside the places this category cleans.");
}

// A pass that stopped part way must carry its stop text and the entries it kept for marks through
// the merge, and the message adds the stop sentence after the survivors.
TEST(CleanOutcome, SurvivorsOfAnAdministratorPassStoppedPartWayAreToldWithWhy) {
    const std::string stopped =
        "The administrator pass stopped part way: it was killed by signal 9 (Killed).";
    CleaningResult engine;
    CleaningResult administrator;
    administrator.errors = {stopped, "c at /h/c survived admin removal"};
    administrator.administratorPassStopped = stopped;
    administrator.keptForMarks = {{"/h/m", {"/h/m/z", EntryMark::immutable}}};
    const CleaningResult merged = mergedWithAdministratorPass(engine, administrator);
    EXPECT_EQ(merged.administratorPassStopped, stopped);
    EXPECT_EQ(merged.keptForMarks, administrator.keptForMarks);
    auto c = makeItem(userCache, "/h/c", 5, true);
    // The stop text goes in the eighth argument; the earlier empty arguments leave refusals and
    // failed entries out.
    EXPECT_EQ(cleanOutcomeMessage(merged.errors, {c}, false, {}, {}, {}, {}, merged.administratorPassStopped),
              "Couldn't remove c. They may be in use or protected by macOS. " + stopped);
    // The control: survivors of a pass that ran to its end are told as before.
    EXPECT_EQ(cleanOutcomeMessage({"c at /h/c survived admin removal"}, {c}, false),
              "Couldn't remove c. They may be in use or protected by macOS.");
}

// RemainingSizes maps a path the engine removed in part to the bytes still left of it, here
// 400,000 of 7,400,000 for big.
TEST(CleanOutcome, AnItemRemovedInPartStaysListedWithWhatIsLeftOfIt) {
    auto cache = makeItem(userCache, "/h/Library/Caches/big", 7'400'000, true);
    auto other = makeItem(userCache, "/h/Library/Caches/other", 19'200'000, true);
    CategoryResult result{Uuid::random(), userCache, {cache, other}, 26'600'000};
    const RemainingSizes left{{cache.path, 400'000}};
    // other is fully removed and big is only partly removed, so big alone stays, resized to
    // 400,000, and the total becomes 400,000 rather than 26,600,000.
    auto remaining = withoutRemovedItems(result, PathLookup(std::set<std::string>{other.path}), left);
    ASSERT_TRUE(remaining);
    // The comparison passes even though the size changed, so item equality here does not depend on
    // size.
    ASSERT_EQ(remaining->items, std::vector<CleanableItem>{cache}); // the same item, so its tick stays
    EXPECT_EQ(remaining->items.front().size, 400'000);
    EXPECT_EQ(remaining->totalSize, 400'000);
    const auto survivors =
        survivingItems({cache, other}, PathLookup(std::set<std::string>{other.path}), {}, left);
    ASSERT_EQ(survivors, std::vector<CleanableItem>{cache});
    EXPECT_EQ(survivors.front().size, 400'000); // a retry counts only what is left

    // The administrator pass took the rest of one: it is no longer partly removed.
    CleaningResult engine{7'000'000, 0, {}, {}, {cache}};
    engine.partlyRemoved = {{cache.path, 400'000}, {other.path, 5}};
    const CleaningResult merged =
        mergedWithAdministratorPass(engine, CleaningResult{400'000, 1, {}, {cache.path}, {}});
    EXPECT_EQ(merged.freedSpace, 7'400'000);
    EXPECT_EQ(merged.partlyRemoved, (std::vector<PartlyRemovedItem>{{other.path, 5}}));
}

// Each FailedEntriesItem holds an item path, entries named with their errno, and a count of failed
// entries; the count may be larger than the entries named.
TEST(CleanOutcome, EntriesTheSystemFailedOnAreEachNamedWithTheirCause) {
    const std::vector<FailedEntriesItem> failed{
        {"/h/Library/Caches/hk", {{"/h/Library/Caches/hk/a/d", EBADMSG}, {"/h/Library/Caches/hk/f", EIO}}, 2},
        {"/h/Library/Caches/many", {{"/h/Library/Caches/many/x\ny", EUCLEAN}}, 4}};
    const std::vector<std::string> errors{"hk at /h/Library/Caches/hk: The system could not remove …",
                                          "many at /h/Library/Caches/many: The system could not remove …"};
    // Only the first item: its count of 2 matches its two named entries, each shown with its
    // strerror text.
    EXPECT_EQ(
        cleanOutcomeMessage(errors, {}, false, {}, {}, {}, {failed.front()}),
        "Zelva Nexal left 2 entries in place that the system could not remove: /h/Library/Caches/hk/a/d "
        "(Bad message) and /h/Library/Caches/hk/f (Input/output error).");
    // Counts add up to 2 + 4 = 6, three entries are named, so the rest reads "and 3 more"; the
    // newline in a name is shown as ⏎.
    EXPECT_EQ(
        cleanOutcomeMessage(errors, {}, false, {}, {}, {}, failed),
        "Zelva Nexal left 6 entries in place that the system could not remove: /h/Library/Caches/hk/a/d "
        "(Bad message), /h/Library/Caches/hk/f (Input/output error), /h/Library/Caches/many/x⏎y "
        "(Structure needs cleaning) and 3 more.");
}

// Two cleaning sections are equal only with the same category, different cases differ, and the
// hash agrees with equality for the cases shown.
TEST(AppSection, EqualByCaseAndCategory) {
    EXPECT_EQ(AppSection::cleaning(largeFiles), AppSection::cleaning(largeFiles));
    EXPECT_NE(AppSection::cleaning(largeFiles), AppSection::cleaning(trashBins));
    EXPECT_NE(AppSection::apps(), AppSection::orphans());
    EXPECT_EQ(std::hash<AppSection>{}(AppSection::apps()), std::hash<AppSection>{}(AppSection::apps()));
    EXPECT_NE(std::hash<AppSection>{}(AppSection::cleaning(smartScan)),
              std::hash<AppSection>{}(AppSection::apps()));
}

} // namespace
} // namespace zn
