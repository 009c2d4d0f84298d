#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Processes/OpenFileBudget.h"
#include "Platform/core/Processes/OpenFileLimit.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"
#include "Platform/core/Removal/Trash.h"
#include "Services/CleaningEngine+PrivilegedRemoval.h"
#include "Services/CleaningEngine.h"
#include "Services/CleaningEngineTestSupport.h"
#include "Services/ScanEngine.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Patience.h"
#include "support/Privileges.h"
#include "support/ScopedOpenFileLimit.h"
#include "support/ScriptedFileOperations.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

// Trees deeper than a desktop session's soft limit of open files (1024), which the program raises to the
// hard one as it starts: the walks that check, remove and move a tree hold one open folder per level.
namespace zn {
namespace {

using test::exists;
using test::itemAt;

constexpr int kLevels = 1500;
const std::string kCaches = "home/Library/Caches/";

class AnyDepth : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.applied() || test::openFileLimits().rlim_max < 2 * kLevels)
            GTEST_SKIP() << "the hard limit of open files here leaves no room for a tree this deep";
        raiseOpenFileLimitToHardLimit(); // as the program does when it starts
        ASSERT_GE(test::openFileLimits().rlim_cur, 2u * kLevels);
    }

    std::string real(const std::string& relative) { return *resolvedPathIfResolvable(tree.path(relative)); }
    CleanableItem item(const std::string& name) { return itemAt(real(kCaches + name)); }
    // The cache folder `name`, holding kLevels nested folders with a file at the bottom: the deepest folder.
    std::string deepCache(const std::string& name) {
        const std::string bottom = tree.nestedFolders(kCaches + name, kLevels);
        tree.file(bottom + "/leaf.bin", 4096);
        return bottom;
    }

    test::ScopedOpenFileLimit desktop{1024};
    test::FixtureTree tree; // made after the limit, so it goes while the limit is still raised
    std::string home = real("home");
    Trash trash{home + "/.local/share/Trash", test::kPeople};
    std::shared_ptr<test::ScriptedFileOperations> operations =
        std::make_shared<test::ScriptedFileOperations>();
    CleaningEngine engine{home,
                          {.adminRunner = std::make_shared<test::RecordingAdminRunner>(),
                           .fileOperations = operations,
                           .systemFolders = test::fixtureCleaningFolders(tree),
                           .people = test::kPeople}};
};

TEST_F(AnyDepth, ATreeFifteenHundredLevelsDeepIsMovedAndCleanedWithEveryRefusalHeld) {
    // At the bottom: a folder others may write to, a link out of the item, and a folder swapped for a link
    // between the look at it and its opening.
    const std::string shared = deepCache("shared"), linked = deepCache("linked"),
                      swapped = deepCache("swapped");
    deepCache("moved");
    tree.file(shared + "/open/file", 10);
    test::ScopedMode open(tree.path(shared + "/open"), 0777);
    const std::string precious = tree.file("outside/precious", 10);
    tree.symlink(linked + "/to-outside", tree.path("outside"));
    tree.file(swapped + "/swap/x", 10);
    operations->beforeOpening["swap"] = [&] {
        std::filesystem::rename(tree.path(swapped + "/swap"), tree.path(swapped + "/away"));
        std::filesystem::create_directory_symlink(tree.path("outside"), tree.path(swapped + "/swap"));
    };

    // Into the Trash an item goes whole, and nothing of one holding such a folder.
    EXPECT_TRUE(trash.moveToTrash(item("moved").path).moved);
    const Trash::Outcome refused = trash.moveToTrash(item("shared").path);
    ASSERT_TRUE(refused.kept);
    EXPECT_EQ(*refused.kept, (KeptEntry{real(shared + "/open"), KeptBecause::sharedWithOtherUsers}));
    EXPECT_TRUE(exists(tree.path(shared + "/leaf.bin")));
    // A clean keeps that folder with what it holds, and removes the link as a link.
    const CleaningResult result =
        engine.cleanItems({item("shared"), item("linked"), item("swapped")}, nullptr);
    EXPECT_EQ(result.keptForOtherUsers, (std::vector<KeptItem>{{item("shared").path, *refused.kept}}));
    EXPECT_EQ(result.deletedPaths, std::set<std::string>{item("linked").path});
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"swapped at " + item("swapped").path + ": Not a directory"});
    EXPECT_TRUE(exists(tree.path(shared + "/open/file")) && exists(tree.path(swapped + "/away/x")) &&
                exists(precious));
    EXPECT_FALSE(exists(tree.path(shared + "/leaf.bin")));

    // Another person's file at the bottom stays, and nothing of its item moves.
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const std::string theirs = deepCache("theirs") + "/leaf.bin";
    ASSERT_EQ(::lchown(tree.path(theirs).c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    const Trash::Outcome notTheirs = trash.moveToTrash(item("theirs").path);
    EXPECT_EQ(notTheirs.kept, (KeptEntry{real(theirs), KeptBecause::belongsToAnotherUser}));
    EXPECT_EQ(
        engine.cleanItems({item("theirs")}, nullptr).keptForOtherUsers,
        (std::vector<KeptItem>{{item("theirs").path, {real(theirs), KeptBecause::belongsToAnotherUser}}}));
    EXPECT_TRUE(exists(tree.path(theirs)));
}

TEST_F(AnyDepth, ATreeDeeperThanEvenTheHardLimitAllowsIsRefusedBeforeAnythingGoes) {
    const std::string leaf = tree.path(deepCache("too-deep") + "/leaf.bin");
    // Met before the deep folder: a walk that learnt of the depth only there would have removed it.
    const std::string first = tree.file(kCaches + "too-deep/first.bin", 4096);
    const CleanableItem tooDeep = item("too-deep");
    operations->listsInByteOrder = true;
    // As a user 4242 whose home is the fixture's would start it.
    const PrivilegedRemovalContext administratorSide{
        .callingUserId = "4242",
        .homeOfUser = [this](uid_t) { return std::optional<std::string>(home); },
        .systemFolders = test::fixtureCleaningFolders(tree),
        .people = test::kPeople};
    std::istringstream input(encodePrivilegedRemovalRecords({{CleaningCategory::userCache, tooDeep.path}}));
    std::ostringstream output;
    test::ScopedOpenFileLimit tooFew(512); // as with a hard limit this low

    const CleaningResult cleaned = engine.cleanItems({tooDeep}, nullptr);
    EXPECT_EQ(cleaned.errors, std::vector<std::string>{"too-deep at " + tooDeep.path + ": " +
                                                       removalErrorDescription(kTooDeepToCheck)});
    EXPECT_TRUE(cleaned.deferredToAdmin.empty());
    const Trash::Outcome trashed = trash.moveToTrash(tooDeep.path);
    EXPECT_EQ(trashed.errorNumber, kTooDeepToCheck);
    EXPECT_FALSE(trashed.trashFailed);
    runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, input, output, administratorSide);
    EXPECT_EQ(output.str(), kPrivilegedRemovalStartMarker);
    EXPECT_TRUE(exists(first) && exists(leaf));
}

TEST_F(AnyDepth, AMoveWhoseLastLookCannotReachTheBottomGoesBack) {
    // The look once the item lies in the Trash is the last word: here the limit drops as the item arrives.
    const std::string leaf = tree.path(deepCache("back") + "/leaf.bin");
    std::optional<test::ScopedOpenFileLimit> dropped;
    const Trash droppingAsItArrives(
        home + "/.local/share/Trash", test::kPeople,
        [&](int from, const std::string& fromName, int to, const std::string& toName) {
            if (!dropped)
                dropped.emplace(512);
            return renameWithoutReplacing(from, fromName, to, toName);
        });
    const Trash::Outcome outcome = droppingAsItArrives.moveToTrash(item("back").path);
    dropped.reset();
    EXPECT_EQ(outcome.errorNumber, kTooDeepToCheck);
    EXPECT_TRUE(!outcome.moved && !outcome.trashFailed && exists(leaf));
    EXPECT_FALSE(exists(home + "/.local/share/Trash")); // made for this move, and empty again
}

// Where even the hard limit of open files is a desktop session's 1024, the program cannot raise it: every
// walk of the process shares what that limit leaves.
class AtAHardLimitOf1024 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!limit.applied())
            GTEST_SKIP() << "the hard limit of open files here is below 1024";
    }

    std::string real(const std::string& relative) { return *resolvedPathIfResolvable(tree.path(relative)); }
    // The cache folder `name`, `depth` folders deep with itself, with a file at the top and one at the
    // bottom: its path.
    std::string cacheOfDepth(const std::string& name, std::size_t depth) {
        tree.file(kCaches + name + "/top.bin", 2048);
        tree.file(tree.nestedFolders(kCaches + name, static_cast<int>(depth) - 1) + "/leaf.bin", 4096);
        return real(kCaches + name);
    }
    // The deepest tree whose walk the process's open-file budget can hold.
    std::size_t deepestThatFits() const { return OpenFileBudget::shared().capacity() - descriptorsToWalk(0); }

    test::ScopedOpenFileLimit limit{1024};
    test::FixtureTree tree;
    std::string home = real("home");
};

TEST_F(AtAHardLimitOf1024, OneGaugeDecidesForTheScanTheCleanTheMoveAndTheEmptying) {
    const std::string fits = cacheOfDepth("fits", deepestThatFits());
    const std::string deeper = cacheOfDepth("deeper", deepestThatFits() + 1);
    test::LogCapture log;

    // The scan offers only what the clean removes, sized to the bottom, and says why it left one out.
    ScanEngine scanner(home, test::fixtureEngineOptions(tree));
    const CategoryResult scanned = scanner.scanCategory(CleaningCategory::userCache);
    ASSERT_EQ(scanned.items.size(), 1u);
    EXPECT_EQ(scanned.items.front().name, "fits");
    EXPECT_EQ(scanned.items.front().size, 2048 + 4096);
    const std::vector<std::string> expected{
        "Left out " + home + "/Library/Caches/deeper: " + removalErrorDescription(kTooDeepToCheck)};
    EXPECT_EQ(log.messages(), expected);

    // The Trash takes only what it can empty, and empties what it took.
    const Trash trash{home + "/.local/share/Trash", test::kPeople};
    const Trash::Outcome refused = trash.moveToTrash(deeper);
    EXPECT_EQ(refused.errorNumber, kTooDeepToCheck);
    EXPECT_FALSE(refused.moved || refused.trashFailed);
    const Trash::Outcome moved = trash.moveToTrash(fits);
    ASSERT_TRUE(moved.moved);
    CleaningEngine engine{home,
                          {.adminRunner = std::make_shared<test::RecordingAdminRunner>(),
                           .systemFolders = test::fixtureCleaningFolders(tree),
                           .people = test::kPeople}};
    const CleanableItem inTheTrash = itemAt(moved.trashedPath, 6144, CleaningCategory::trashBins);
    const CleaningResult emptied = engine.cleanItems({inTheTrash}, nullptr);
    EXPECT_EQ(emptied.deletedPaths, std::set<std::string>{moved.trashedPath});
    EXPECT_TRUE(emptied.errors.empty());

    // And the clean refuses the deeper one before anything of it goes.
    const CleaningResult cleaned = engine.cleanItems({itemAt(deeper)}, nullptr);
    EXPECT_EQ(cleaned.errors, std::vector<std::string>{"deeper at " + deeper + ": " +
                                                       removalErrorDescription(kTooDeepToCheck)});
    EXPECT_TRUE(exists(deeper + "/top.bin"));
}

TEST_F(AtAHardLimitOf1024, TwoRemovalsAtOnceTakeTurnsAndNeitherStopsHalfWay) {
    // Each fits alone; both at once would not. The first is held at its bottom folder, all its folders
    // open, while the second starts: that one waits before anything of it goes, then goes whole.
    const std::size_t depth = deepestThatFits() * 2 / 3;
    ASSERT_GT(2 * descriptorsToWalk(depth), OpenFileBudget::shared().capacity());
    const std::string first = cacheOfDepth("first", depth), second = cacheOfDepth("second", depth);
    tree.folder(tree.nestedFolders(kCaches + "first", static_cast<int>(depth) - 1) + "/bottom");

    auto held = std::make_shared<test::ScriptedFileOperations>();
    std::atomic<bool> secondDone = false;
    RemovalResult secondResult;
    std::thread other;
    bool secondWaitedWhole = false;
    held->beforeOpening["bottom"] = [&] {
        other = std::thread([&] {
            secondResult = SafeRemoval(std::make_shared<SystemRemovalFileOperations>())
                               .removeItem(second, SafeRemoval::Scope::wholeItem);
            secondDone = true;
        });
        const auto giveUp = std::chrono::steady_clock::now() + test::kPatience;
        while (!secondDone && OpenFileBudget::shared().waiting() == 0 &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        secondWaitedWhole =
            !secondDone && OpenFileBudget::shared().waiting() == 1 && exists(second + "/top.bin");
    };
    const RemovalResult firstResult = SafeRemoval(held).removeItem(first, SafeRemoval::Scope::wholeItem);
    ASSERT_TRUE(other.joinable());
    other.join();
    EXPECT_TRUE(secondWaitedWhole);
    EXPECT_TRUE(firstResult.succeeded()) << firstResult.description;
    EXPECT_TRUE(secondResult.succeeded()) << secondResult.description;
    EXPECT_FALSE(exists(first) || exists(second));
}

} // namespace
} // namespace zn
