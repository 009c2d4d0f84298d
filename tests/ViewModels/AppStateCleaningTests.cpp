/*
 * Exercises AppState's cleaning flow through test::AppStateHarness. Results are stored with
 * setCategoryResults and the selection is shaped with toggleItem or deselectAllInCategory. Then
 * cleanAll, cleanCategory or scanAndCleanCategory hands the selection to the harness cleaner,
 * whose per-path fates decide what each item's clean does. The end of a clean lands on the main
 * thread, so each test waits for the cleaned scan state. It then checks how results were pruned,
 * what was freed, which survivors cleanError names or queues for the permission retry, and how the
 * harness clock later returns the state to idle.
 */
#include "appsupport/AppStateHarness.h"

#include <QThreadPool>
#include <csignal>
#include <gtest/gtest.h>

namespace zn {
namespace {

using enum CleaningCategory;
using namespace std::chrono_literals;
using Fate = test::FakeCleaningService::Fate;
using test::makeItem;
using test::makeResult;
using test::waitUntil;

// The harness member must stay declared before state: members initialise in declaration order, and
// state is a reference into what harness.makeState() builds, so swapping them would call into a
// harness not yet constructed.
class AppStateCleaning : public ::testing::Test {
protected:
    test::AppStateHarness harness;
    AppState& state = harness.makeState();

    // A file that really is on disk, so that it can survive a clean.
    CleanableItem fileItem(CleaningCategory category, const std::string& name, std::int64_t size = 10) {
        // The file is really created in the fixture tree with the given size, and the item starts
        // selected (the last makeItem argument, as the tests that clear isSelected show), so a
        // clean can remove it or, with a fate set, leave it on disk.
        return makeItem(category, harness.tree.file("Library/Caches/" + name, size), size, true);
    }
    bool cleanedState() {
        // Polls until the clean has reached the cleaned state; false means waitUntil gave up,
        // which callers turn into a fatal ASSERT.
        return waitUntil([&] { return state.scanState() == ScanState::cleaned(); });
    }
};

TEST_F(AppStateCleaning, NothingSelectedChangesNothing) {
    auto item = fileItem(privacySweep, "History.db");
    state.setCategoryResults({{privacySweep, makeResult(privacySweep, {item})}});
    state.deselectAllInCategory(privacySweep);
    // With a browser process reported running, still no question may be asked, because nothing is
    // selected to clean.
    harness.runBrowser(100, "/opt/google/chrome/chrome");

    // None of the three requests finds a selected item, including cleanCategory on a category that
    // has no result at all, so none leaves idle or reaches the cleaner.
    state.cleanAll();
    state.cleanCategory(privacySweep);
    state.cleanCategory(largeFiles); // never scanned
    test::processQueuedWork();
    EXPECT_EQ(state.scanState(), ScanState::idle());
    EXPECT_TRUE(harness.prompter->questions.empty());
    EXPECT_TRUE(harness.cleaner->cleanCalls().empty());
}

TEST_F(AppStateCleaning, CleanAllRecordsPrunesAndReturnsToIdle) {
    auto trashA = fileItem(trashBins, "a", 100);
    auto trashB = fileItem(trashBins, "b", 50);
    auto junk = fileItem(systemJunk, "junk", 30);
    auto keptJunk = fileItem(systemJunk, "kept", 7);
    state.setCategoryResults({{trashBins, makeResult(trashBins, {trashA, trashB})},
                              {systemJunk, makeResult(systemJunk, {junk, keptJunk})}});
    // Deselects keptJunk, so the selection is 100 + 50 + 30 = 180 bytes, the freed total checked
    // below.
    state.toggleItem(keptJunk);

    state.cleanAll();
    // The state switches to cleaning(0) at once, before any background work has run.
    EXPECT_EQ(state.scanState(), ScanState::cleaning(0));
    ASSERT_TRUE(cleanedState());
    EXPECT_EQ(state.cleanProgress(), 1.0);
    EXPECT_EQ(state.totalFreedSpace(), 180);
    EXPECT_EQ(state.lastCleanedDate(), harness.clock->now());
    EXPECT_FALSE(state.categoryResults().contains(trashBins)); // emptied, so gone
    // Pruning keeps only the unselected item, and the totals are recomputed from it: 7 for the
    // category and 7 for the junk total.
    ASSERT_EQ(state.categoryResults().at(systemJunk).items, std::vector<CleanableItem>{keptJunk});
    EXPECT_EQ(state.categoryResults().at(systemJunk).totalSize, 7);
    EXPECT_EQ(state.totalJunkSize(), 7);
    EXPECT_TRUE(state.deselectedItems().contains(keptJunk.id)); // the kept item's choice stays
    EXPECT_FALSE(state.cleanError());
    EXPECT_FALSE(state.cleanErrorIsFDAFixable());
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
    // One haptic signal for a clean that removed something.
    EXPECT_EQ(*harness.hapticSignals, 1);

    // On the harness clock the freed figure and the cleaned state hold for 2999 ms and both reset
    // at exactly 3000 ms.
    harness.clock->advance(2999ms);
    EXPECT_EQ(state.totalFreedSpace(), 180);
    harness.clock->advance(1ms);
    EXPECT_EQ(state.scanState(), ScanState::idle());
    EXPECT_EQ(state.totalFreedSpace(), 0);
}

TEST_F(AppStateCleaning, DoneBeforeTheReturnToIdleStillClearsTheFreedSpace) {
    auto item = fileItem(systemJunk, "junk", 30);
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {item})}});
    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    state.setScanState(ScanState::idle()); // the dashboard's "Done"
    // The delayed reset still runs after the user has gone back to idle: it clears the freed space
    // and leaves the state idle.
    harness.clock->advance(3s);
    EXPECT_EQ(state.scanState(), ScanState::idle());
    EXPECT_EQ(state.totalFreedSpace(), 0);
}

TEST_F(AppStateCleaning, AScanStartedDuringTheCleanedStateIsNotSentBackToIdle) {
    auto item = fileItem(systemJunk, "junk", 30);
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {item})}});
    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    // One second into the three-second hold the user leaves and a new scan starts; the scan waits
    // at its gate, so it is still running when the delayed reset falls due.
    harness.clock->advance(1s);
    state.setScanState(ScanState::idle()); // "Done", then a new scan at once
    harness.scanner->gate(systemJunk).close();
    state.startSmartScan();
    ASSERT_TRUE(waitUntil([&] { return harness.scanner->gate(systemJunk).hasWaiter(); }));

    // Now 3 s after the clean ended: the due reset must not replace the scanning state.
    harness.clock->advance(2s);
    EXPECT_EQ(state.scanState().kind(), ScanState::Kind::scanning);
    state.startSmartScan(); // still refused: the scan is still running
    // Only the first smart scan reached the scanner.
    EXPECT_EQ(harness.scanner->scannedCategories().size(), 1u);
    harness.scanner->gate(systemJunk).open();
    ASSERT_TRUE(waitUntil([&] { return state.scanState() == ScanState::completed(); }));
}

TEST_F(AppStateCleaning, AdministratorPassIsMergedAndSurvivorsAreNamed) {
    auto a = fileItem(systemJunk, "a.log", 10);
    auto b = fileItem(systemJunk, "b.log", 20);
    auto c = fileItem(systemJunk, "c.log", 40);
    auto protectedGone = fileItem(systemJunk, "protected.log", 80);
    auto removed = fileItem(systemJunk, "removed.log", 160);
    // Five fates: a fails outright, b and protectedGone are refused for permission, c is left
    // alone, and removed has no fate and goes.
    harness.cleaner->setFate(a.path, Fate::failed);
    harness.cleaner->setFate(b.path, Fate::permissionDenied);
    harness.cleaner->setFate(c.path, Fate::leftAlone);
    harness.cleaner->setFate(protectedGone.path, Fate::permissionDenied);
    harness.cleaner->setAdministratorRemoves({protectedGone.path});
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {a, b, c, protectedGone, removed})}});

    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    auto administrator = harness.cleaner->administratorCalls();
    ASSERT_EQ(administrator.size(), 1u);
    // Only the permission refusals reach the single administrator call, in list order; the
    // administrator removes protectedGone but not b.
    EXPECT_EQ(administrator[0], (std::vector<CleanableItem>{b, protectedGone}));
    // Freed space counts what actually went: removed (160) plus protectedGone (80) = 240.
    EXPECT_EQ(state.totalFreedSpace(), 240);
    EXPECT_EQ(state.categoryResults().at(systemJunk).items, (std::vector<CleanableItem>{a, b, c}));
    // The retry list holds all three survivors, while the error is not marked as fixable by
    // granting access.
    EXPECT_EQ(state.pendingPermissionRetryItems(), (std::vector<CleanableItem>{a, b, c}));
    EXPECT_FALSE(state.cleanErrorIsFDAFixable());
    // With three survivors the message names the first two by file name and counts the rest as "1
    // more".
    EXPECT_EQ(state.cleanError(),
              "Couldn't remove a.log, b.log and 1 more. They may be in use or protected by macOS.");
}

TEST_F(AppStateCleaning, AnEntryMarkedImmutableIsNamedAndAsksForNoPassword) {
    auto marked = fileItem(userCache, "marked", 10);
    auto locked = fileItem(userCache, "locked", 20);
    // The marked item is kept for its mark and never reaches the administrator; only locked does,
    // and the administrator removes it.
    harness.cleaner->setFate(marked.path, Fate::keptForMark);
    harness.cleaner->setFate(locked.path, Fate::permissionDenied);
    harness.cleaner->setAdministratorRemoves({locked.path});
    state.setCategoryResults({{userCache, makeResult(userCache, {marked, locked})}});

    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    EXPECT_EQ(harness.cleaner->administratorCalls(), std::vector<std::vector<CleanableItem>>{{locked}});
    EXPECT_EQ(state.categoryResults().at(userCache).items, std::vector<CleanableItem>{marked});
    // A kept-for-mark item stays in the results but is not queued for retry; the message names the
    // entry and how root lifts the mark.
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
    EXPECT_EQ(state.cleanError(),
              "Zelva Nexal kept 1 item in place: " + marked.path +
                  "/pinned is marked immutable, and no password removes it. Root can lift "
                  "the mark with \"chattr -i\".");
}

TEST_F(AppStateCleaning, OutcomeMessages) {
    auto a = makeItem(systemJunk, "/x/a.log", 1, true);
    auto b = makeItem(systemJunk, "/x/b.log", 1, true);
    // handleCleanOutcome takes the error strings and the surviving items; with survivors and
    // access granted, the message lists survivor file names, not full paths.
    state.handleCleanOutcome({}, {a});
    EXPECT_EQ(state.cleanError(), "Couldn't remove a.log. They may be in use or protected by macOS.");
    state.handleCleanOutcome({}, {a, b});
    EXPECT_EQ(state.cleanError(), "Couldn't remove a.log, b.log. They may be in use or protected by macOS.");
    // With no survivors, the first error string is shown as it is.
    state.handleCleanOutcome({"first", "second"}, {});
    EXPECT_EQ(state.cleanError(), "first");
    EXPECT_FALSE(state.cleanErrorIsFDAFixable()); // nothing survived, so access would fix nothing

    // Once full disk access is withdrawn, survivors become a permission problem: the error strings
    // are ignored, the survivors are queued for retry and the message counts them.
    harness.fullDiskAccess->store(false);
    state.handleCleanOutcome({"ignored"}, {a, b});
    EXPECT_TRUE(state.cleanErrorIsFDAFixable());
    EXPECT_EQ(state.pendingPermissionRetryItems(), (std::vector<CleanableItem>{a, b}));
    EXPECT_EQ(state.cleanError(),
              "macOS is protecting 2 item(s). Allow access and Zelva Nexal will try again.");

    // An empty outcome clears the message, the fixable flag and the retry list.
    state.handleCleanOutcome({}, {});
    EXPECT_FALSE(state.cleanError());
    EXPECT_FALSE(state.cleanErrorIsFDAFixable());
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
}

TEST_F(AppStateCleaning, PurgeableSpaceAndVanishedPathsAreNeverSurvivors) {
    // Items of purgeableSpace never count as survivors, whatever the cleaner did with them.
    auto purgeable = makeItem(purgeableSpace, "/", 5000, true);
    auto snapshot = makeItem(purgeableSpace, "com.apple.TimeMachine.2024-01-01-000000.local", 900, true);
    // vanished is a path that was never created, while stuck is a real file; the cleaner leaves
    // both alone, but only the one still on disk survives.
    auto vanished = makeItem(systemJunk, harness.tree.path("Library/Caches/gone-already"), 10, true);
    auto stuck = fileItem(systemJunk, "stuck.log", 10);
    harness.cleaner->setFate(vanished.path, Fate::leftAlone);
    harness.cleaner->setFate(stuck.path, Fate::leftAlone);
    // The purge reports 2000 bytes released, which becomes the freed space of the second clean.
    harness.cleaner->setPurgeReleases(2000);
    harness.fullDiskAccess->store(false);
    // Built by hand so the stored total, 5000, covers the purgeable item only and not the
    // snapshot's 900.
    CategoryResult purge{Uuid::random(), purgeableSpace, {purgeable, snapshot}, 5000};
    state.setCategoryResults(
        {{purgeableSpace, purge}, {systemJunk, makeResult(systemJunk, {vanished, stuck})}});

    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    // With access withdrawn, stuck is the single survivor and the message counts 1.
    EXPECT_EQ(state.pendingPermissionRetryItems(), std::vector<CleanableItem>{stuck});
    EXPECT_EQ(state.cleanError(),
              "macOS is protecting 1 item(s). Allow access and Zelva Nexal will try again.");
    // The purgeable total keeps counting only the purgeable item, never the snapshots.
    EXPECT_EQ(state.categoryResults().at(purgeableSpace).totalSize, 5000);

    // Only the purge and a vanished file: a clean success.
    harness.fullDiskAccess->store(true);
    // Lets the cleaned state fall back to idle, as in the three-second test above, before the
    // second clean starts.
    harness.clock->advance(3s);
    state.setCategoryResults(
        {{purgeableSpace, CategoryResult{Uuid::random(), purgeableSpace, {purgeable}, 5000}},
         {systemJunk, makeResult(systemJunk, {vanished})}});
    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    EXPECT_FALSE(state.cleanError());
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
    // 2000 from the purge; the vanished file adds nothing.
    EXPECT_EQ(state.totalFreedSpace(), 2000);
}

TEST_F(AppStateCleaning, AnItemSomethingElseRemovedLeavesTheListWithoutAMessageOrFreedBytes) {
    // A cache its application cleared after the scan: the engine finds nothing to remove there.
    auto vanished = makeItem(nodeCache, harness.tree.path("Library/Caches/Yarn"), 5'000'000, false);
    auto left = fileItem(nodeCache, "npm", 2'000'000);
    harness.cleaner->setFate(vanished.path, Fate::leftAlone);
    state.setCategoryResults({{nodeCache, makeResult(nodeCache, {vanished, left})}});
    // vanished starts unselected and left selected; toggling both swaps that, so the clean
    // receives vanished alone.
    state.toggleItem(vanished);
    state.toggleItem(left);

    state.cleanCategory(nodeCache);
    ASSERT_TRUE(cleanedState());
    EXPECT_EQ(harness.cleaner->cleanCalls().back(), std::vector<CleanableItem>{vanished});
    // The vanished item leaves the list although nothing was freed and no message appears; left
    // keeps its 2,000,000 bytes as both the category total and the junk total.
    EXPECT_EQ(state.categoryResults().at(nodeCache).items, std::vector<CleanableItem>{left});
    EXPECT_EQ(state.categoryResults().at(nodeCache).totalSize, 2'000'000);
    EXPECT_EQ(state.totalJunkSize(), 2'000'000);
    EXPECT_FALSE(state.selectedCleanupItems().contains(vanished.id));
    EXPECT_EQ(state.totalFreedSpace(), 0);
    EXPECT_FALSE(state.cleanError());
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
}

TEST_F(AppStateCleaning, CleanCategoryTouchesOnlyItsOwnCategory) {
    auto junk = fileItem(systemJunk, "junk", 30);
    auto cache = fileItem(userCache, "cache", 5);
    auto zero = makeItem(userCache, harness.tree.file("Library/Caches/empty", 0), 0, true);
    state.setCategoryResults(
        {{systemJunk, makeResult(systemJunk, {junk})}, {userCache, makeResult(userCache, {zero})}});
    // junk is toggled three times in all, so it ends deselected; cache's id is recorded as
    // deselected although no result holds it.
    state.toggleItem(junk);
    state.toggleItem(junk);
    state.toggleItem(cache); // an id of an item not in any result
    state.toggleItem(junk);

    // A result with a total of 0 is cleaned by its own screen.
    state.cleanCategory(userCache);
    ASSERT_TRUE(cleanedState());
    // Only userCache's 0-byte item reaches the cleaner; systemJunk is not touched.
    EXPECT_EQ(harness.cleaner->cleanCalls().back(), std::vector<CleanableItem>{zero});
    // Emptied by the clean, the result is dropped, while both deselections outlive it and no
    // haptic signal is counted.
    EXPECT_FALSE(state.categoryResults().contains(userCache));
    EXPECT_TRUE(state.deselectedItems().contains(junk.id));
    EXPECT_TRUE(state.deselectedItems().contains(cache.id));
    EXPECT_EQ(*harness.hapticSignals, 0);
}

TEST_F(AppStateCleaning, ResultsStoredAnewWhileACleanRunsArePrunedAsTheyStandWhenItEnds) {
    auto junk = fileItem(systemJunk, "junk", 30);
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {junk})}});
    // The cleaner waits at its gate, so the results can be replaced while the clean is in flight.
    harness.cleaner->gate().close();
    state.cleanCategory(systemJunk);
    ASSERT_TRUE(waitUntil([&] { return harness.cleaner->gate().hasWaiter(); }));

    auto kept = fileItem(systemJunk, "kept", 7);
    auto cache = fileItem(userCache, "cache", 5);
    // The new results add kept and a whole userCache category; when the clean ends, only the
    // cleaned junk item is pruned from them.
    state.setCategoryResults(
        {{systemJunk, makeResult(systemJunk, {junk, kept})}, {userCache, makeResult(userCache, {cache})}});
    harness.cleaner->gate().open();
    ASSERT_TRUE(cleanedState());
    ASSERT_TRUE(state.categoryResults().contains(systemJunk));
    EXPECT_EQ(state.categoryResults().at(systemJunk).items, std::vector<CleanableItem>{kept});
    ASSERT_TRUE(state.categoryResults().contains(userCache));
    EXPECT_EQ(state.categoryResults().at(userCache).items, std::vector<CleanableItem>{cache});
}

// Holds every thread of the global pool while it lives, so that work handed to the pool waits there.
class HeldThreadPool {
public:
    // Starts one task per pool thread, reading maxThreadCount on each pass, and parks each on the
    // closed gate, so later pool work queues behind them.
    HeldThreadPool() {
        gate_.close();
        for (int thread = 0; thread < QThreadPool::globalInstance()->maxThreadCount(); ++thread)
            QThreadPool::globalInstance()->start([this] { gate_.passThrough(); });
    }
    // Opening the gate lets the parked tasks finish, and waitForDone then lets queued work, such
    // as a deferred release, run before the destructor returns.
    ~HeldThreadPool() {
        gate_.open();
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    // Closed for the whole life of the object and opened only by the destructor.
    test::Gate gate_;
};

TEST_F(AppStateCleaning, ResultsReplacedWhileACleanRunsAreFreedOffTheMainThread) {
    // Up to a hundred thousand items: freeing them would hold the window up.
    auto junk = fileItem(systemJunk, "junk", 30);
    auto kept = fileItem(systemJunk, "kept", 7);
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {junk, kept})}});
    state.toggleItem(kept); // the clean gets a list of its own, not the stored one
    // A weak reference shows when the stored vector is finally released, without keeping it alive.
    const std::weak_ptr<const std::vector<CleanableItem>> replaced = state.sharedItems(systemJunk);
    harness.cleaner->gate().close();
    state.cleanCategory(systemJunk);
    ASSERT_TRUE(waitUntil([&] { return harness.cleaner->gate().hasWaiter(); }));
    // Replacing the results drops the state's reference to the old vector while the clean still
    // holds one.
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {junk, kept})}});
    harness.cleaner->gate().open();
    QThreadPool::globalInstance()->waitForDone(); // the clean's own copy is the last one now

    {
        // With every pool thread held, the clean's end runs on the main thread yet the old vector
        // stays alive, so its release must be waiting for the pool.
        HeldThreadPool held;
        test::processQueuedWork(); // the clean ends on the main thread
        EXPECT_EQ(state.scanState(), ScanState::cleaned());
        EXPECT_FALSE(replaced.expired());
    }
    // Once the pool is free, the last copy goes and the weak reference expires.
    EXPECT_TRUE(replaced.expired());
    EXPECT_EQ(state.categoryResults().at(systemJunk).items, std::vector<CleanableItem>{kept});
}

TEST_F(AppStateCleaning, HapticSignalOnlyWhenSomethingWasRemoved) {
    auto stuck = fileItem(systemJunk, "stuck", 30);
    // The only item is left alone, so nothing is removed and no haptic signal follows the clean.
    harness.cleaner->setFate(stuck.path, Fate::leftAlone);
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {stuck})}});
    state.cleanAll();
    ASSERT_TRUE(cleanedState());
    EXPECT_EQ(*harness.hapticSignals, 0);
}

TEST_F(AppStateCleaning, ScanAndCleanAcceptsOnlyCleanAtOnceCategories) {
    // largeFiles is refused at once: the state never leaves idle.
    state.scanAndCleanCategory(largeFiles);
    EXPECT_EQ(state.scanState(), ScanState::idle());

    auto optional = makeItem(privacySweep, "/p/optional", 10, false);
    // The scanned result holds only an unselected item, so there is nothing to clean afterwards
    // and the cleaner is never called.
    harness.scanner->setResult(makeResult(privacySweep, {optional}));
    harness.scanner->setDiskInfo({77, 0, 0, 0});
    state.scanAndCleanCategory(privacySweep);
    // The scanning state starts at 0 and names the category by its display title.
    EXPECT_EQ(state.scanState(), ScanState::scanning(0, "Privacy Sweep"));
    ASSERT_TRUE(waitUntil([&] { return state.scanState() == ScanState::completed(); }));
    EXPECT_TRUE(harness.cleaner->cleanCalls().empty());
    EXPECT_EQ(state.scanProgress(), 1.0);
    // Disk info is read again after the scan, giving the total of 77 set above.
    ASSERT_TRUE(waitUntil([&] { return state.diskInfo().totalSpace == 77; }));
}

TEST_F(AppStateCleaning, ScanAndCleanCleansTheFreshDefaultSelection) {
    auto old = fileItem(systemJunk, "old", 1);
    state.setCategoryResults({{systemJunk, makeResult(systemJunk, {old})}});
    // A deselection left over from the earlier results.
    state.toggleItem(old);
    auto fresh = fileItem(systemJunk, "fresh", 40);
    auto optional = fileItem(systemJunk, "optional", 2);
    optional.isSelected = false;
    harness.scanner->setResult(makeResult(systemJunk, {fresh, optional}));
    harness.scanner->gate(systemJunk).close();

    state.scanAndCleanCategory(systemJunk);
    ASSERT_TRUE(waitUntil([&] { return harness.scanner->gate(systemJunk).hasWaiter(); }));
    // While the scan waits at its gate, progress sits at 0.35 and the old deselection has already
    // been cleared.
    EXPECT_EQ(state.scanProgress(), 0.35);
    EXPECT_TRUE(state.deselectedItems().empty());
    harness.scanner->gate(systemJunk).open();
    ASSERT_TRUE(cleanedState());
    // The clean takes the fresh default selection: fresh (40) goes, and optional (2) stays as the
    // category's only item and the whole junk total.
    EXPECT_EQ(harness.cleaner->cleanCalls().back(), std::vector<CleanableItem>{fresh});
    EXPECT_EQ(state.categoryResults().at(systemJunk).items, std::vector<CleanableItem>{optional});
    EXPECT_EQ(state.totalJunkSize(), 2);
    EXPECT_EQ(*harness.hapticSignals, 1);
}

} // namespace
} // namespace zn
