#include "Platform/core/Files/PathResolution.h"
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
#include "support/Privileges.h"
#include "support/ResultQueries.h"
#include "support/ScopedOpenFileLimit.h"
#include "support/ScriptedFileOperations.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

// Trees of any depth the open-file limit allows, under the soft limit a desktop session starts the program
// with (1024), which the program raises to the hard one as it starts: the walks that size, check, remove
// and move a tree hold one open folder per level.
namespace zn {
namespace {

using test::exists;
using test::itemAt;

constexpr int kLevels = 1500;

// `levels` folders named "d", each in the one before, below `relative`: the relative path of the deepest.
std::string chain(std::string relative, int levels) {
    for (int level = 0; level < levels; ++level)
        relative += "/d";
    return relative;
}

class AnyDepth : public ::testing::Test {
protected:
    void SetUp() override {
        struct rlimit limit;
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        if (!desktop.applied() || (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 2 * kLevels))
            GTEST_SKIP() << "the hard limit of open files here (" << limit.rlim_max
                         << ") leaves no room for a tree " << kLevels << " levels deep";
        raiseOpenFileLimitToHardLimit(); // as the program does when it starts
    }

    CleaningEngine makeEngine(std::shared_ptr<RemovalFileOperations> operations = nullptr) {
        CleaningEngineOptions options;
        options.fileOperations = std::move(operations);
        options.adminRunner = runner;
        options.temporaryDirectory = tree.folder("tmp");
        options.systemFolders = test::fixtureCleaningFolders(tree);
        options.people = test::kPeople;
        return CleaningEngine(home, options);
    }
    // The administrator side, as a user 4242 whose home is the fixture's would start it.
    PrivilegedRemovalContext administratorSide() {
        PrivilegedRemovalContext context;
        context.callingUserId = "4242";
        context.homeOfUser = [this](uid_t) { return std::optional<std::string>(home); };
        context.systemFolders = test::fixtureCleaningFolders(tree);
        context.people = test::kPeople;
        return context;
    }
    // A cache folder with a chain of kLevels folders inside and a file at its bottom: its path.
    std::string deepCache(const std::string& name) {
        tree.file(tree.nestedFolders("home/Library/Caches/" + name, kLevels) + "/leaf.bin", 4096);
        return tree.path("home/Library/Caches/" + name);
    }

    test::ScopedOpenFileLimit desktop{1024};
    test::FixtureTree tree; // made after the limit, so it goes while the limit is still raised
    std::string home = *resolvedPathIfResolvable(tree.folder("home"));
    std::shared_ptr<test::RecordingAdminRunner> runner = std::make_shared<test::RecordingAdminRunner>();
    Trash trash{home + "/.local/share/Trash", test::kPeople};
};

TEST_F(AnyDepth, ATreeFifteenHundredLevelsDeepIsOfferedCleanedMovedToTheTrashAndEmptied) {
    const std::string cached = deepCache("com.deep.cache");
    const std::string moved = deepCache("com.deep.moved");
    const std::string administered = deepCache("com.deep.administered");
    ScanEngine scanner(home, test::fixtureEngineOptions(tree));
    const CategoryResult caches = scanner.scanCategory(CleaningCategory::userCache);
    const CleanableItem* offered = test::itemNamed(caches, "com.deep.cache");
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->size, 4096);

    CleaningEngine engine = makeEngine();
    const CleaningResult cleaned = engine.cleanItems({*offered}, nullptr);
    EXPECT_TRUE(cleaned.errors.empty()) << cleaned.errors.front();
    EXPECT_EQ(cleaned.deletedCount, 1);
    EXPECT_FALSE(exists(cached));

    const Trash::Outcome trashed = trash.moveToTrash(moved);
    ASSERT_TRUE(trashed.moved) << removalErrorDescription(trashed.errorNumber);
    EXPECT_FALSE(exists(moved));
    const CategoryResult inTrash = scanner.scanCategory(CleaningCategory::trashBins);
    const CleanableItem* listed = test::itemNamed(inTrash, "com.deep.moved");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->size, 4096);
    const CleaningResult emptied = engine.cleanItems({*listed}, nullptr);
    EXPECT_TRUE(emptied.errors.empty()) << emptied.errors.front();
    EXPECT_EQ(emptied.deletedCount, 1);
    EXPECT_FALSE(exists(trashed.trashedPath));
    EXPECT_FALSE(exists(home + "/.local/share/Trash/info/com.deep.moved.trashinfo"));
    EXPECT_TRUE(runner->commands.empty() && runner->privilegedInputs.empty());

    // The administrator side walks it the same way.
    const std::string record = *resolvedPathIfResolvable(administered);
    std::istringstream input(encodePrivilegedRemovalRecords({{CleaningCategory::userCache, record}}));
    std::ostringstream output;
    EXPECT_EQ(runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, input, output, administratorSide()),
              0);
    EXPECT_EQ(output.str(), std::string(kPrivilegedRemovalStartMarker) + record + std::string(1, '\0'));
    EXPECT_FALSE(exists(administered));
}

TEST_F(AnyDepth, TheRefusalsOfEveryRoundHoldAtThatDepth) {
    // A folder others may write to, 1,400 levels down: it stays with what it holds and the folders above.
    const std::string shared = deepCache("com.deep.shared");
    const std::string open = tree.path(chain("home/Library/Caches/com.deep.shared", 1400) + "/open");
    tree.file(chain("home/Library/Caches/com.deep.shared", 1400) + "/open/file", 10);
    test::ScopedMode writable(open, 0777);
    // A link at the bottom goes as the link.
    const std::string precious = tree.file("outside/precious/file", 10);
    const std::string linked = deepCache("com.deep.linked");
    tree.symlink(chain("home/Library/Caches/com.deep.linked", kLevels) + "/to-outside", tree.path("outside"));
    // A folder at the bottom swapped for a link to elsewhere between the look at it and its opening.
    const std::string changed = tree.path("home/Library/Caches/com.deep.changed");
    const std::string bottom =
        tree.path(tree.nestedFolders("home/Library/Caches/com.deep.changed", kLevels - 1));
    tree.file(chain("home/Library/Caches/com.deep.changed", kLevels - 1) + "/swap/x", 10);
    auto operations = std::make_shared<test::ScriptedFileOperations>();
    operations->beforeOpening["swap"] = [&] {
        std::filesystem::rename(bottom + "/swap", bottom + "/swapped");
        std::filesystem::create_directory_symlink(tree.path("outside"), bottom + "/swap");
    };

    CleaningEngine engine = makeEngine(operations);
    const CleaningResult result =
        engine.cleanItems({itemAt(shared), itemAt(linked), itemAt(changed)}, nullptr);
    EXPECT_EQ(result.keptForOtherUsers,
              (std::vector<KeptItem>{
                  {shared, {*resolvedPathIfResolvable(open), KeptBecause::sharedWithOtherUsers}}}));
    EXPECT_TRUE(exists(open + "/file"));
    EXPECT_FALSE(exists(tree.path(chain("home/Library/Caches/com.deep.shared", 1401))));
    EXPECT_FALSE(exists(linked));
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"com.deep.changed at " + changed + ": Not a directory"});
    EXPECT_TRUE(exists(bottom + "/swapped/x"));
    EXPECT_TRUE(exists(precious));
    EXPECT_EQ(result.deletedPaths, std::set<std::string>{linked});

    // Nothing of an item holding such a folder moves to the Trash.
    const std::string sharedToMove = deepCache("com.deep.shared-move");
    const std::string openToMove =
        tree.path(chain("home/Library/Caches/com.deep.shared-move", 1400) + "/open");
    tree.folder(chain("home/Library/Caches/com.deep.shared-move", 1400) + "/open");
    test::ScopedMode writableToMove(openToMove, 0777);
    const Trash::Outcome refused = trash.moveToTrash(sharedToMove);
    EXPECT_FALSE(refused.moved);
    ASSERT_TRUE(refused.kept);
    EXPECT_EQ(*refused.kept, (KeptEntry{openToMove, KeptBecause::sharedWithOtherUsers}));
    EXPECT_TRUE(exists(tree.path(chain("home/Library/Caches/com.deep.shared-move", kLevels) + "/leaf.bin")));

    // Another person's file at the bottom stays, and its item does not move.
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const std::string theirs = deepCache("com.deep.theirs");
    const std::string theirsToMove = deepCache("com.deep.theirs-move");
    for (const std::string& item : {theirs, theirsToMove}) {
        const std::string leaf = chain(item, kLevels) + "/leaf.bin";
        ASSERT_EQ(::lchown(leaf.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    }
    const CleaningResult keptForThem = engine.cleanItems({itemAt(theirs)}, nullptr);
    EXPECT_EQ(
        keptForThem.keptForOtherUsers,
        (std::vector<KeptItem>{{theirs, {*resolvedPathIfResolvable(chain(theirs, kLevels) + "/leaf.bin")}}}));
    EXPECT_TRUE(exists(chain(theirs, kLevels) + "/leaf.bin"));
    const Trash::Outcome notTheirs = trash.moveToTrash(theirsToMove);
    EXPECT_FALSE(notTheirs.moved);
    ASSERT_TRUE(notTheirs.kept);
    EXPECT_EQ(notTheirs.kept->because, KeptBecause::belongsToAnotherUser);
    EXPECT_TRUE(exists(chain(theirsToMove, kLevels) + "/leaf.bin"));
}

TEST_F(AnyDepth, ATreeDeeperThanEvenTheHardLimitAllowsIsRefusedBeforeAnythingGoes) {
    const std::string item = deepCache("com.too.deep");
    // Met before the deep folder: a walk that learnt of the depth only there would have removed it.
    const std::string first = tree.file("home/Library/Caches/com.too.deep/first.bin", 4096);
    auto operations = std::make_shared<test::ScriptedFileOperations>();
    operations->listsInByteOrder = true;
    CleaningEngine engine = makeEngine(operations);
    const std::string record = *resolvedPathIfResolvable(item);
    // The hard limit cannot be raised again once lowered: the rest runs in a child.
    const int status = test::exitStatusWithoutPrivileges([&] {
        const struct rlimit lowered { 512, 512 };
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return 1;
        const CleaningResult cleaned = engine.cleanItems({itemAt(item)}, nullptr);
        if (cleaned.errors != std::vector<std::string>{"com.too.deep at " + item + ": " +
                                                       removalErrorDescription(kTooDeepToCheck)})
            return 2;
        if (!cleaned.deferredToAdmin.empty() || !exists(first))
            return 3;
        const Trash::Outcome trashed = trash.moveToTrash(item);
        if (trashed.moved || trashed.errorNumber != kTooDeepToCheck || trashed.trashFailed || !exists(first))
            return 4;
        std::istringstream input(encodePrivilegedRemovalRecords({{CleaningCategory::userCache, record}}));
        std::ostringstream output;
        runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, input, output, administratorSide());
        return output.str() == kPrivilegedRemovalStartMarker && exists(first) ? 0 : 5;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(exists(first));
    EXPECT_TRUE(exists(chain(item, kLevels) + "/leaf.bin"));
    EXPECT_NE(removalErrorDescription(kTooDeepToCheck).find("too deep to check"), std::string::npos);
}

TEST_F(AnyDepth, AMoveWhoseLastLookCannotReachTheBottomGoesBack) {
    // The look once the item lies in the Trash is the last word: one that runs out of descriptors (here the
    // limit drops as the item arrives) sends it back, as an entry of another user would.
    const std::string item = deepCache("com.deep.back");
    std::optional<test::ScopedOpenFileLimit> dropped;
    Trash droppingAsItArrives(home + "/.local/share/Trash", test::kPeople,
                              [&](int from, const std::string& fromName, int to, const std::string& toName) {
                                  const int error = renameWithoutReplacing(from, fromName, to, toName);
                                  if (!dropped)
                                      dropped.emplace(512);
                                  return error;
                              });
    const Trash::Outcome outcome = droppingAsItArrives.moveToTrash(item);
    dropped.reset();
    EXPECT_FALSE(outcome.moved);
    EXPECT_EQ(outcome.errorNumber, kTooDeepToCheck);
    EXPECT_FALSE(outcome.trashFailed);
    EXPECT_TRUE(exists(chain(item, kLevels) + "/leaf.bin"));
    // The Trash this move made went again with nothing in it.
    EXPECT_FALSE(exists(home + "/.local/share/Trash"));
}

} // namespace
} // namespace zn
