/*
 * Runs AppState end to end through AppStateHarness against real ScanEngine and CleaningEngine
 * instances on a fixture home tree, with scripted file operations where a failure must be forced.
 * Each test prepares the tree and the engines, makes the state, starts a scan, clean or uninstall
 * removal, and polls with waitUntil until scanState reaches the expected stage, because the work
 * finishes off the calling thread. The checks then compare what is left on disk with the state's
 * totals, remaining category results, selection, retry list and clean error text.
 */
#include "Platform/core/Files/PathResolution.h"
#include "ViewModels/CleaningEngineService.h"
#include "ViewModels/ScanEngineService.h"
#include "appsupport/AppStateHarness.h"
#include "support/FakeVolumeInfo.h"
#include "support/FixtureEngineOptions.h"
#include "support/ScriptedFileOperations.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace zn {
namespace {

using enum CleaningCategory;

// A smart scan over one 40,000-byte cache file yields four categories, a junk total equal to their
// sum, and disk info that ends up equal to the engine's own answer.
TEST(EngineServices, ASmartScanOverARealHome) {
    test::AppStateHarness harness;
    harness.tree.file("home/Library/Caches/com.example.editor/blob", 40'000);
    auto options = test::fixtureEngineOptions(harness.tree);
    // Fixed figures: the real volume's free space moves while other programs write.
    options.volumeInfo = std::make_shared<test::FakeVolumeInfo>();
    auto engine = std::make_shared<ScanEngine>(harness.tree.path("home"), options);
    harness.realScanner = std::make_shared<ScanEngineService>(engine);
    AppState& state = harness.makeState();

    state.startSmartScan();
    // The scan completes asynchronously; the results are read only after the completed state is
    // seen.
    ASSERT_TRUE(test::waitUntil([&] { return state.scanState() == ScanState::completed(); }));
    EXPECT_EQ(state.categoryResults().size(), 4u);
    std::int64_t total = 0;
    for (const auto& [category, result] : state.categoryResults())
        total += result.totalSize;
    EXPECT_EQ(state.totalJunkSize(), total);
    EXPECT_GE(state.categoryResults().at(userCache).totalSize, 40'000);
    // Disk info is also waited for, since it need not have arrived by the time the scan reports
    // completion.
    ASSERT_TRUE(test::waitUntil([&] { return state.diskInfo() == engine->getDiskInfo(); }));
}

// A clean whose items span an allowed cache and a photo outside every cleaning root removes only
// the cache and keeps the photo listed, with a message that gives the reason.
TEST(EngineServices, ARealCleanRemovesWhatTheRulesAllowAndNamesTheRest) {
    test::AppStateHarness harness;
    std::string cache = harness.tree.file("home/Library/Caches/com.example.editor/blob", 4'000);
    std::string photo = harness.tree.file("home/Pictures/holiday.jpg", 9'000);
    CleaningEngineOptions options;
    options.systemFolders = test::fixtureCleaningFolders(harness.tree);
    harness.realCleaner = std::make_shared<CleaningEngineService>(
        std::make_shared<CleaningEngine>(harness.tree.path("home"), options));
    // Full Disk Access is reported as absent, yet the refusal below must still not be offered as
    // something access would resolve.
    harness.fullDiskAccess->store(false);
    AppState& state = harness.makeState();
    auto cacheItem = test::makeItem(userCache, cache, 4'000, true);
    auto photoItem = test::makeItem(systemJunk, photo, 9'000, true); // outside every allowed root
    state.setCategoryResults({{userCache, test::makeResult(userCache, {cacheItem})},
                              {systemJunk, test::makeResult(systemJunk, {photoItem})}});

    state.cleanAll();
    ASSERT_TRUE(test::waitUntil([&] { return state.scanState() == ScanState::cleaned(); }));
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_TRUE(std::filesystem::exists(photo));
    // Only the 4,000-byte cache counts as freed; its category, now empty, leaves the results while
    // systemJunk keeps the photo.
    EXPECT_EQ(state.totalFreedSpace(), 4'000);
    EXPECT_FALSE(state.categoryResults().contains(userCache));
    // The rules refused it: no access or retry would help, and the message says why.
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
    EXPECT_FALSE(state.cleanErrorIsFDAFixable());
    EXPECT_EQ(state.cleanError(), "Zelva Nexal left 1 item in place: " + photo +
                                      " lies outside the places this category cleans.");
    EXPECT_EQ(state.categoryResults().at(systemJunk).items, std::vector<CleanableItem>{photoItem});
}

// Two folders are removed only in part: com.big.cache loses 7,000,000 of 7,400,000 around an
// immutable file, and com.hk.cache loses 9,000 of 10,000 around an unreadable folder.
TEST(EngineServices, AQuickCleanCountsWhatWentOfItemsRemovedInPartAndListsWhatIsLeft) {
    test::AppStateHarness harness;
    test::FixtureTree& tree = harness.tree;
    const std::string pinned = tree.file("home/Library/Caches/com.big.cache/kept/pinned", 400'000);
    tree.file("home/Library/Caches/com.big.cache/a.bin", 3'000'000);
    tree.file("home/Library/Caches/com.big.cache/b.bin", 4'000'000);
    const std::string broken = tree.file("home/Library/Caches/com.hk.cache/broken/x", 1'000);
    tree.file("home/Library/Caches/com.hk.cache/fine.bin", 9'000);
    tree.file("home/Library/Caches/com.other.cache/blob", 19'000);
    // An immutable file, and a folder whose records the file system cannot trust.
    auto operations = std::make_shared<test::ScriptedFileOperations>();
    // ScriptedFileOperations matches entries by name: removing "pinned" fails with EPERM while it
    // carries the immutable mark, and opening "broken" fails with EBADMSG.
    operations->removeFailures["pinned"] = EPERM;
    operations->marks["pinned"] = EntryMark::immutable;
    operations->openFailures["broken"] = EBADMSG;
    auto scanOptions = test::fixtureEngineOptions(tree);
    scanOptions.volumeInfo = std::make_shared<test::FakeVolumeInfo>();
    harness.realScanner =
        std::make_shared<ScanEngineService>(std::make_shared<ScanEngine>(tree.path("home"), scanOptions));
    CleaningEngineOptions options;
    options.systemFolders = test::fixtureCleaningFolders(tree);
    options.fileOperations = operations;
    harness.realCleaner =
        std::make_shared<CleaningEngineService>(std::make_shared<CleaningEngine>(tree.path("home"), options));
    AppState& state = harness.makeState();
    state.startSmartScan();
    ASSERT_TRUE(test::waitUntil([&] { return state.scanState() == ScanState::completed(); }));
    // 7,400,000 (big) + 10,000 (hk) + 19,000 (other) = 7,429,000 scanned in userCache.
    ASSERT_EQ(state.categoryResults().at(userCache).totalSize, 7'400'000 + 10'000 + 19'000);

    state.cleanAll();
    ASSERT_TRUE(test::waitUntil([&] { return state.scanState() == ScanState::cleaned(); }));
    // Freed space counts what went of each item: 7,000,000 + 9,000 + 19,000 = 7,028,000.
    EXPECT_EQ(state.totalFreedSpace(), 7'000'000 + 9'000 + 19'000);
    const CategoryResult& left = state.categoryResults().at(userCache);
    std::map<std::string, std::int64_t> sizes;
    // The partly removed items stay selected, so a second clean would take them again without new
    // ticks.
    for (const CleanableItem& item : left.items) {
        sizes[item.name] = item.size;
        EXPECT_TRUE(state.isItemSelected(item)) << item.name;
    }
    EXPECT_EQ(sizes,
              (std::map<std::string, std::int64_t>{{"com.big.cache", 400'000}, {"com.hk.cache", 1'000}}));
    // What is left, 400,000 + 1,000 = 401,000, becomes both the category total and the overall
    // junk total.
    EXPECT_EQ(left.totalSize, 401'000);
    EXPECT_EQ(state.totalJunkSize(), 401'000);
    // Neither a password nor access would help: nothing waits for a retry, and the message names each.
    EXPECT_TRUE(state.pendingPermissionRetryItems().empty());
    // The message names entries by their resolved paths, so the expected text resolves the fixture
    // paths the same way.
    EXPECT_EQ(
        state.cleanError(),
        "Zelva Nexal kept 1 item in place: " + *resolvedPathIfResolvable(pinned) +
            " is marked immutable, and no password removes it. Root can lift the mark with \"chattr -i\". "
            "Zelva Nexal left 1 entry in place that the system could not remove: " +
            *resolvedPathIfResolvable(tree.path("home/Library/Caches/com.hk.cache/broken")) +
            " (Bad message).");
    // The marked file and the unreadable folder's contents are both still on disk.
    EXPECT_TRUE(std::filesystem::exists(pinned) && std::filesystem::exists(broken));
}

// A leftover that the Trash refuses with EPERM asks for Full Disk Access; while the prompt is open
// the folder on the way to it is swapped for a link to Preferences, and the retry after the grant
// must touch neither the user's own plist of the same name nor the moved original.
TEST(EngineServices, TheUninstallersAccessRetryNeverFollowsALinkThatAppearedSince) {
    test::AppStateHarness harness;
    const std::string own = harness.tree.textFile("home/Library/Preferences/com.foo.app.plist", "own");
    const std::string leftover = harness.tree.textFile("home/Library/Caches/bdir/com.foo.app.plist", "old");
    CleaningEngineOptions options;
    options.systemFolders = test::fixtureCleaningFolders(harness.tree);
    harness.realCleaner = std::make_shared<CleaningEngineService>(
        std::make_shared<CleaningEngine>(harness.tree.path("home"), options));
    harness.fullDiskAccess->store(false);
    // The scripted Trash fails this one path with EPERM, which the state reads as needing Full
    // Disk Access.
    harness.trash->failWith(leftover, EPERM);
    AppState& state = harness.makeState();
    state.setDiscoveredFiles({leftover});
    state.setSelectedFiles({leftover});
    state.removeSelectedFiles();
    ASSERT_TRUE(test::waitUntil([&] { return state.removalNeedsFullDiskAccess(); }));
    ASSERT_EQ(state.lastFailedRemovalURLs(), std::vector<std::string>{leftover});

    // As the files pane does; then, while the prompt is open, the folder becomes a link to Preferences.
    std::vector<CleanableItem> items{AppState::cleanableUninstallItem(leftover)};
    state.setRemovalNeedsFullDiskAccess(false);
    state.requestFullDiskAccessAndRetry(items, PermissionPromptContext::uninstall("Foo", 1));
    // The swap happens after the retry is requested but before access is granted, so the path now
    // leads through the link.
    std::filesystem::rename(harness.tree.path("home/Library/Caches/bdir"),
                            harness.tree.path("home/Library/Caches/bdir.real"));
    harness.tree.symlink("home/Library/Caches/bdir", harness.tree.path("home/Library/Preferences"));
    // Granting access is what lets the queued retry run.
    harness.permission->grant();
    ASSERT_TRUE(test::waitUntil([&] { return state.scanState() == ScanState::cleaned(); }));
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_TRUE(
        std::filesystem::exists(harness.tree.path("home/Library/Caches/bdir.real/com.foo.app.plist")));
}

} // namespace
} // namespace zn
