/*
 * Tests how leftovers of removed apps are deleted for good, moved to the Trash, or handed to an
 * administrator pass, and how what stays is named. The OrphanRemoval fixture builds the real
 * leftover rules for a fixture home, then replaces the plain removal and the administrator pass
 * with scripted ones. Those are driven by deniedPaths, administratorRemoves and administratorRuns
 * and record each administrator call. RecordingAdminRunner captures the shell commands and program
 * input given to an AdminRunner and answers with a set outcome or a callback, so the argument
 * passing and the reading of the administrator side's report can be checked. Race tests swap
 * folders for links while removals run and then check that the user's own files remain.
 */
#include "Logic/Removal/OrphanAdminRemoval.h"
#include "Logic/Removal/OrphanSafetyPolicy.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Processes/Process.h"
#include "Services/CleaningEngine+PrivilegedRemoval.h"
#include "ViewModels/OrphanRemoval.h"
#include "ViewModels/RemovalMessages.h"
#include "appsupport/AppStateHarness.h"
#include "support/EntrySwapper.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"
#include "support/RenamingOverNames.h"
#include "support/ScopedEntryMark.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

using test::exists;

// What these removals keep: the entries of every person but the one running the tests.
const OtherPeople kOtherPeople(::getuid(), test::kUsualPeople);

// Records what it is asked to run, answers as told, and can hand the program form's input to the real
// administrator side.
class RecordingAdminRunner final : public AdminRunner {
public:
    Form form() const override { return runnerForm; }
    bool isAvailable() const override { return true; }
    // Each shell command run is kept in order and answered with the set outcome.
    AdminRunOutcome run(const AdminCommand& command) override {
        commands.push_back(command);
        return answer;
    }
    // The program form's input is kept; the callback, when set, decides the outcome and may act on
    // the files.
    AdminRunOutcome runPrivilegedRemoval(const std::string& input) override {
        inputs.push_back(input);
        if (onPrivilegedRun)
            return onPrivilegedRun(input);
        return answer;
    }

    // Tests that inspect commands switch to the AppleScript form; those that inspect inputs keep
    // this one.
    Form runnerForm = Form::privilegedProgram;
    // By default the runner reports success with no removed paths.
    AdminRunOutcome answer{AdminRunOutcome::Status::succeeded, {}};
    std::function<AdminRunOutcome(const std::string&)> onPrivilegedRun;
    std::vector<AdminCommand> commands;
    std::vector<std::string> inputs;
};

// Leftovers in a fixture home: the real rules for it, real link-safe removal and Trash, and a scripted
// administrator pass.
class OrphanRemoval : public ::testing::Test {
protected:
    test::FixtureTree tree;
    std::string home = tree.folder("home");
    std::vector<std::vector<std::string>> administratorCalls;
    // When false, the scripted pass returns a default result with nothing removed, as a cancelled
    // or failed pass would.
    bool administratorRuns = true;
    std::set<std::string> deniedPaths; // the plain removal fails for lack of permission
    // Only these paths are removed by the scripted administrator pass; any other path handed to it
    // survives.
    std::set<std::string> administratorRemoves;
    OrphanRemovalTools tools = toolsFor(home);

    // The real tools of the current user with `userHome`, the fixture's system folders and its Trash.
    OrphanRemovalTools toolsFor(const std::string& userHome) {
        return OrphanRemovalTools::forRules(
            std::make_shared<const LeftoverRules>(userHome, ::getuid(), tree.folder("system"),
                                                  test::fixtureCleaningFolders(tree), test::kUsualPeople),
            Trash(tree.path("trash"), test::kUsualPeople));
    }

    // Denied paths fail with permissionDenied without touching the disk; every other path gets the
    // real link-safe removal.
    void SetUp() override {
        tools.removePermanently = [this](const std::string& path) {
            return deniedPaths.contains(path) ? OrphanRemoveOutcome::permissionDenied
                                              : removeLeftoverPermanently(path, kOtherPeople);
        };
        // As the administrator side reports: what it removed.
        tools.removeWithAdminPrivileges = [this](const std::vector<std::string>& paths) {
            administratorCalls.push_back(paths);
            AdministratorPassResult pass;
            // No end is set and nothing is reported removed.
            if (!administratorRuns)
                return pass;
            pass.end = AdministratorPassEnd::ranToItsEnd;
            for (const std::string& path : paths) {
                if (!administratorRemoves.contains(path))
                    continue;
                // The real removal keeps other people's entries and reports them, so the pass
                // reports kept paths as the administrator side would.
                const OrphanRemoveResult removal = removeLeftoverPermanently(path, kOtherPeople);
                if (removal.outcome == OrphanRemoveOutcome::removed)
                    pass.report.removed.insert(path);
                else if (removal.outcome == OrphanRemoveOutcome::keptForAnotherUser)
                    pass.report.kept.emplace(path, removal.keptEntry);
            }
            return pass;
        };
    }
    std::string cache(const std::string& name) {
        return tree.textFile("home/Library/Caches/" + name, "data");
    }

    // Leftovers in "Library/Caches/bdir" and the user's own files of the same names in Documents, while
    // whoever may rename entries in the caches swaps "bdir" with a link to Documents over and over. Runs
    // `act` on every leftover for a few rounds and counts the times it reported success; afterwards not
    // one of the user's documents may be gone.
    int actWhileAFolderOnTheWayIsSwappedWithALink(const std::function<bool(const std::string&)>& act) {
        // 300 items over 5 rounds make 1,500 attempts while the swap goes on.
        constexpr int kItems = 300;
        for (int i = 0; i < kItems; ++i) {
            tree.textFile("home/Library/Caches/bdir/item-" + std::to_string(i), "leftover");
            tree.textFile("home/Documents/item-" + std::to_string(i), "own");
        }
        const std::string folder = home + "/Library/Caches/bdir";
        int succeeded = 0;
        {
            // The swapper lives only in this block, so swapping has stopped before the documents
            // are checked.
            test::EntrySwapper swapper(folder,
                                       tree.symlink("home/Library/Caches/decoy", home + "/Documents"));
            for (int round = 0; round < 5; ++round)
                for (int i = 0; i < kItems; ++i)
                    succeeded += act(folder + "/item-" + std::to_string(i)) ? 1 : 0;
        }
        for (int i = 0; i < kItems; ++i)
            EXPECT_TRUE(exists(home + "/Documents/item-" + std::to_string(i))) << i;
        return succeeded;
    }
};

// At least one removal must succeed, so the test cannot pass just by refusing every attempt.
TEST_F(OrphanRemoval, AFolderOnTheWaySwappedWithALinkAfterTheCheckNeverLeadsTheRemovalElsewhere) {
    const int removed = actWhileAFolderOnTheWayIsSwappedWithALink(
        [&](const std::string& path) { return removeOrphans({path}, tools).removed.contains(path); });
    EXPECT_GT(removed, 0);
}

// The same race against the Trash: every file that reaches the Trash must hold "leftover", and
// there are exactly as many as reported trashed.
TEST_F(OrphanRemoval, AFolderOnTheWaySwappedWithALinkAfterTheCheckNeverLeadsTheTrashElsewhere) {
    const int trashed = actWhileAFolderOnTheWayIsSwappedWithALink([&](const std::string& path) {
        return trashOrphan(path, tools).outcome == OrphanTrashOutcome::trashed;
    });
    EXPECT_GT(trashed, 0);
    int inTrash = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tree.path("trash/files"))) {
        std::ifstream file(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "leftover") << entry.path();
        ++inTrash;
    }
    EXPECT_EQ(inTrash, trashed);
}

// The cache folder and the log are allowed and go; Application Support data and a system-named
// cache are refused with "(kept for safety)". Nothing was denied, so no administrator pass runs.
TEST_F(OrphanRemoval, RemovesWhatThePolicyAllowsAndKeepsWhatItRefuses) {
    const std::string folder = tree.folder("home/Library/Caches/com.gone.app");
    tree.textFile("home/Library/Caches/com.gone.app/inner/file", "x");
    const std::string log = tree.textFile("home/Library/Logs/Gone App.log", "x");
    const std::string support = tree.textFile("home/Library/Application Support/Gone App/data", "x");
    const std::string system = cache("com.apple.something");

    const auto outcome = removeOrphans({folder, support, log, system}, tools);
    EXPECT_EQ(outcome.removed, (std::set<std::string>{folder, log}));
    EXPECT_EQ(outcome.failures,
              (std::vector<std::string>{support + " (kept for safety)", system + " (kept for safety)"}));
    EXPECT_FALSE(exists(folder));
    EXPECT_FALSE(exists(log));
    EXPECT_TRUE(exists(support));
    EXPECT_TRUE(exists(system));
    EXPECT_TRUE(administratorCalls.empty());
}

// Links are judged by where they lead: one to Documents is refused, while one to a folder inside
// the caches is removed as a link and its target folder stays.
TEST_F(OrphanRemoval, ALinkGoesAsTheLinkAndNeverTakesItsTarget) {
    const std::string target = tree.textFile("home/Documents/precious", "keep me");
    const std::string link = tree.symlink("home/Library/Caches/Gone Link", target);
    const std::string outside = tree.textFile("home/Library/Caches/Target Inside/file", "x");
    const std::string inner =
        tree.symlink("home/Library/Caches/Inner Link", tree.path("home/Library/Caches/Target Inside"));

    // A link out of the allowed folders is refused; one that stays inside goes as the link.
    const auto outcome = removeOrphans({link, inner}, tools);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{link + " (kept for safety)"});
    EXPECT_EQ(outcome.removed, std::set<std::string>{inner});
    EXPECT_TRUE(exists(target));
    EXPECT_TRUE(exists(link));
    EXPECT_FALSE(exists(inner));
    EXPECT_TRUE(exists(outside));
}

// Both denied paths go together in one administrator call, in the order given; the pass reports
// only a as removed, so b is listed as a failure by its bare path, and c needs no pass.
TEST_F(OrphanRemoval, PermissionFailuresShareOneAdministratorPassJudgedByWhatItReports) {
    const std::string a = cache("Gone A");
    const std::string b = cache("Gone B");
    const std::string c = cache("Gone C");
    deniedPaths = {a, b};
    administratorRemoves = {a}; // b survives the pass
    const auto outcome = removeOrphans({a, b, c}, tools);
    ASSERT_EQ(administratorCalls.size(), 1u);
    EXPECT_EQ(administratorCalls[0], (std::vector<std::string>{a, b}));
    EXPECT_EQ(outcome.removed, (std::set<std::string>{a, c}));
    EXPECT_EQ(outcome.failures, std::vector<std::string>{b});

    // A cancelled or failed pass reports every one of them.
    const std::string d = cache("Gone D");
    const std::string e = cache("Gone E");
    deniedPaths = {d, e};
    administratorRemoves = {d, e};
    // With the pass not running, both denied paths are reported as failures.
    administratorRuns = false;
    const auto cancelled = removeOrphans({d, e}, tools);
    EXPECT_TRUE(cancelled.removed.empty());
    EXPECT_EQ(cancelled.failures, (std::vector<std::string>{d, e}));
}

// Changing owners needs root. In each folder the user's own file goes, and the other person's
// subfolder stays and is named, whether the folder was reached by the plain removal or through the
// administrator pass.
TEST_F(OrphanRemoval, AnotherUsersEntryStaysOnEitherPassAndIsNamed) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    std::vector<std::string> folders, theirs;
    for (const std::string& name : {std::string("com.gone.shared"), std::string("com.gone.denied")}) {
        folders.push_back(tree.folder("home/Library/Caches/" + name));
        tree.file("home/Library/Caches/" + name + "/mine.db", 1);
        theirs.push_back(tree.file("home/Library/Caches/" + name + "/z2-dir/z2-data", 1));
        for (const std::string& path : {folders.back() + "/z2-dir", theirs.back()})
            ASSERT_EQ(::lchown(path.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    }
    deniedPaths = {folders[1]};
    administratorRemoves = {folders[1]};
    const auto outcome = removeOrphans(folders, tools);
    EXPECT_TRUE(outcome.removed.empty());
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{keptEntryText({folders[0] + "/z2-dir"}),
                                                          keptEntryText({folders[1] + "/z2-dir"})}));
    for (std::size_t i = 0; i < folders.size(); ++i) {
        EXPECT_TRUE(exists(theirs[i]));
        EXPECT_FALSE(exists(folders[i] + "/mine.db"));
    }
}

// The folder belongs to kCaller, and another person in a shared group renames stash files over its
// names during the removal. With the sticky bit (01777) no rename succeeds and the folder goes;
// with 0777 or the setgid 02775 the folder is kept as shared and its file a remains.
TEST_F(OrphanRemoval, NothingGoesByItsNameFromAFolderOthersMayRenameTheirOwnFilesInto) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    constexpr uid_t kCaller = 4242;
    const OtherPeople othersOfCaller(kCaller, test::kUsualPeople);
    for (const mode_t mode : {mode_t{0777}, mode_t{02775}, mode_t{01777}}) {
        const std::string relative = "home/Library/Caches/com.race." + std::to_string(mode);
        const std::string race = tree.folder(relative);
        for (const char* name : {"a", "b", "c"})
            ASSERT_EQ(::lchown(tree.file(relative + "/" + name, 1).c_str(), kCaller, kCaller), 0);
        ASSERT_EQ(::chown(race.c_str(), kCaller, test::kSharedGroup), 0);
        ASSERT_EQ(::chmod(race.c_str(), mode), 0);
        const std::string stash = tree.path("stash-" + std::to_string(mode));
        // Three stash files named 0, 1 and 2, owned by the other person; all must survive every
        // mode.
        test::RenamingOverNames::makeStash(stash, 3, test::kOtherPerson, test::kSharedGroup);
        const auto person =
            std::make_shared<test::RenamingOverNames>(race, stash, test::kOtherPerson, test::kSharedGroup);

        const OrphanRemoveResult result = removeLeftoverPermanently(race, othersOfCaller, person);
        if (mode & S_ISVTX) {
            EXPECT_EQ(result.outcome, OrphanRemoveOutcome::removed) << mode;
            EXPECT_EQ(person->renamed(), 0) << mode;
        } else {
            EXPECT_EQ(result.outcome, OrphanRemoveOutcome::keptForAnotherUser) << mode;
            EXPECT_EQ(keptEntryText(result.keptEntry),
                      race + " was kept: it is a folder shared with other users");
            EXPECT_TRUE(exists(race + "/a")) << mode;
        }
        for (const char* name : {"0", "1", "2"})
            EXPECT_TRUE(exists(stash + "/" + name)) << mode << " " << name;
    }
}

// The side unlinks both paths but reports only one, NUL-terminated; having run to its end, its
// report alone decides, so the path it did not name is not counted removed even though it is gone.
TEST_F(OrphanRemoval, TheAdministratorSidesReportDecidesWhatWasRemovedWhileItRanToItsEnd) {
    // A side that ran to its end judged every path itself, a gone one included: what it did not name it
    // did not remove.
    const std::string gone = cache("Gone Anyway");
    const std::string removed = cache("Gone Removed");
    RecordingAdminRunner runner;
    runner.onPrivilegedRun = [&](const std::string&) {
        ::unlink(gone.c_str());
        ::unlink(removed.c_str());
        return AdminRunOutcome{AdminRunOutcome::Status::succeeded, {}, removed + '\0', true, 0};
    };
    const AdministratorPassResult pass =
        removeLeftoversWithAdminPrivileges({gone, removed}, runner, tools.mayGoToAdministrator);
    EXPECT_EQ(pass.end, AdministratorPassEnd::ranToItsEnd);
    EXPECT_EQ(pass.report.removed, std::set<std::string>{removed});
}

// With the shared temporary folder as the user's home, denied leftovers are never sent to the
// administrator and are reported by their bare paths.
TEST_F(OrphanRemoval, LeftoversInASharedTemporaryFolderNeverGoToTheAdministrator) {
    // A user whose home is the shared temporary folder itself: what refuses the user there is another
    // user's, and the user's own rights already reach all that is the user's.
    const std::string shared = tree.folder("system/tmp");
    OrphanRemovalTools sharedHome = toolsFor(shared);
    // The scripted removals are carried over so deniedPaths and administratorRemoves apply to
    // these tools too.
    sharedHome.removePermanently = tools.removePermanently;
    sharedHome.removeWithAdminPrivileges = tools.removeWithAdminPrivileges;
    const std::string stuff = tree.folder("system/tmp/Library/Caches/malstuff");
    const std::string log = tree.textFile("system/tmp/Library/Logs/mallog", "theirs");
    deniedPaths = {stuff, log};
    administratorRemoves = {stuff, log};

    const auto outcome = removeOrphans({stuff, log}, sharedHome);
    EXPECT_TRUE(administratorCalls.empty());
    EXPECT_TRUE(outcome.removed.empty());
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{stuff, log}));
    EXPECT_TRUE(exists(stuff));
    EXPECT_TRUE(exists(log));

    // Handed to the administrator pass anyway, in either form, they are refused before anything runs.
    RecordingAdminRunner runner;
    // Called directly, neither the program form nor the AppleScript form runs anything for these
    // paths.
    removeLeftoversWithAdminPrivileges({stuff, log}, runner, sharedHome.mayGoToAdministrator);
    runner.runnerForm = AdminRunner::Form::appleScript;
    removeLeftoversWithAdminPrivileges({log}, runner, sharedHome.mayGoToAdministrator);
    EXPECT_TRUE(runner.inputs.empty());
    EXPECT_TRUE(runner.commands.empty());

    // A home inside the shared folder keeps its own rules, as a home elsewhere does.
    const std::string guestHome = tree.folder("system/tmp/guests/h");
    const std::string guests = tree.folder("system/tmp/guests/h/Library/Caches/com.gone.app");
    EXPECT_TRUE(toolsFor(guestHome).mayGoToAdministrator(guests));
    EXPECT_TRUE(tools.mayGoToAdministrator(cache("com.gone.app")));
}

// A file marked immutable deep inside a leftover folder stays and is named with its mark, while
// its unmarked neighbour goes; only a refusal no mark explains is sent to the administrator.
TEST_F(OrphanRemoval, AMarkedEntryIsNamedWithItsMarkAndNeverGoesToTheAdministrator) {
    const std::string folder = tree.folder("home/Library/Caches/com.gone.app");
    const std::string pinned = tree.textFile("home/Library/Caches/com.gone.app/deep/pinned", "x");
    tree.textFile("home/Library/Caches/com.gone.app/loose", "x");
    const std::string sealed = cache("com.gone.sealed");
    test::ScopedEntryMark immutable(pinned, EntryMark::immutable), sealedMark(sealed, EntryMark::immutable);
    // The first nonzero error of the two marks decides the skip; marks need root and a file system
    // that supports them.
    if (const int error = immutable.error() ? immutable.error() : sealedMark.error())
        GTEST_SKIP() << "marks take root and a file system such as ext4: " << std::strerror(error);
    // The control: a refusal no mark explains goes to the administrator pass.
    const std::string locked = cache("Gone Locked");
    deniedPaths = {locked};
    administratorRemoves = {locked};

    const auto outcome = removeOrphans({folder, locked}, tools);
    EXPECT_EQ(administratorCalls, std::vector<std::vector<std::string>>{{locked}});
    EXPECT_EQ(outcome.removed, std::set<std::string>{locked});
    const std::string named = pinned + " was kept: it is marked immutable, and root can lift the mark with "
                                       "\"chattr -i\"";
    EXPECT_EQ(outcome.failures, std::vector<std::string>{named});
    // The message counts one item and lists the named reason after a blank line.
    EXPECT_EQ(orphanRemovalMessage(outcome.failures), "Zelva Nexal couldn't remove 1 item(s).\n\n" + named);
    EXPECT_TRUE(exists(pinned));
    EXPECT_FALSE(exists(folder + "/loose"));

    // Moving to the Trash meets the mark as deleting it for good would: it is named, not offered for that.
    const OrphanTrashResult trashed = trashOrphan(sealed, tools);
    EXPECT_EQ(trashed.outcome, OrphanTrashOutcome::keptForMark);
    EXPECT_EQ(markedItemText(trashed.marked),
              sealed + " was kept: it is marked immutable, and root can lift the mark with \"chattr -i\"");
    EXPECT_TRUE(exists(sealed));
    EXPECT_EQ(trashOrphan(cache("com.gone.loose"), tools).outcome, OrphanTrashOutcome::trashed);
}

// A pass stopped by signal 15 reports one path as kept for its append-only mark and nothing as
// removed; the other denied path is listed bare, and the stop sentence ends the message after a
// blank line.
TEST_F(OrphanRemoval, WhatTheAdministratorSideKeptForAMarkOrLeftWhenStoppedIsTold) {
    const std::string held = cache("com.gone.held");
    const std::string left = cache("com.gone.left");
    deniedPaths = {held, left};
    tools.removeWithAdminPrivileges = [&](const std::vector<std::string>&) {
        // The 15 here is what appears in the message as "signal 15 (Terminated)".
        AdministratorPassResult pass{AdministratorPassEnd::stoppedPartWay, "killed", std::nullopt, 15};
        pass.report.marked.emplace(held, MarkedItem{held, {held, EntryMark::appendOnly}});
        return pass;
    };
    const auto outcome = removeOrphans({held, left}, tools);
    EXPECT_EQ(outcome.failures,
              (std::vector<std::string>{held + " was kept: it is marked append-only, and root can lift the "
                                               "mark with \"chattr -a\"",
                                        left}));
    const std::string stopped =
        "The administrator pass stopped part way: it was killed by signal 15 (Terminated).";
    EXPECT_EQ(outcome.administratorPassStopped, stopped);
    EXPECT_TRUE(orphanRemovalMessage(outcome.failures, outcome.administratorPassStopped)
                    ->ends_with("\n" + left + "\n\n" + stopped));
}

// Killed part way, the side reported one removal but had removed another; a gone path counts as
// removed after such a stop, while a path still present does not. This is the opposite of the
// ran-to-its-end case above.
TEST_F(OrphanRemoval, AGoneLeftoverIsRemovedAfterAnAdministratorPassKilledPartWay) {
    const std::string told = cache("com.gone.told");
    const std::string untold = cache("com.gone.untold");
    const std::string untouched = cache("com.gone.untouched");
    RecordingAdminRunner runner;
    runner.onPrivilegedRun = [&](const std::string&) {
        ::unlink(told.c_str());
        ::unlink(untold.c_str()); // removed, and killed before telling of it
        return AdminRunOutcome{AdminRunOutcome::Status::failed,
                               "The administrator removal was killed by signal 9",
                               told + '\0',
                               true,
                               std::nullopt,
                               9};
    };
    const AdministratorPassResult pass =
        removeLeftoversWithAdminPrivileges({told, untold, untouched}, runner, tools.mayGoToAdministrator);
    EXPECT_EQ(pass.end, AdministratorPassEnd::stoppedPartWay);
    EXPECT_EQ(pass.report.removed, (std::set<std::string>{told, untold}));
    EXPECT_EQ(stoppedPartWayText(pass),
              "The administrator pass stopped part way: it was killed by signal 9 (Killed).");
}

// No failures give no message; the count covers every failure, but only the first three are
// listed, followed by an ellipsis.
TEST(OrphanRemovalMessage, CountsEveryFailureAndListsThreeThenAnEllipsis) {
    EXPECT_EQ(orphanRemovalMessage({}), std::nullopt);
    EXPECT_EQ(orphanRemovalMessage({"/a", "/b", "/c"}),
              "Zelva Nexal couldn't remove 3 item(s).\n\n/a\n/b\n/c");
    EXPECT_EQ(orphanRemovalMessage({"/a", "/b (kept for safety)", "/c", "/d"}),
              "Zelva Nexal couldn't remove 4 item(s).\n\n/a\n/b (kept for safety)\n/c\n\u2026");
    EXPECT_EQ(orphanRemovalMessage({"/a", "/b", "/c", "/d", "/e", "/f"}),
              "Zelva Nexal couldn't remove 6 item(s).\n\n/a\n/b\n/c\n\u2026");
}

// A path the policy refuses never reaches the Trash call. EXDEV fails, and ENOENT fails while the
// file still exists. After the file is unlinked, ENOENT reads as alreadyGone. The four trash calls
// are the success, EXDEV, ENOENT and the one after the unlink.
TEST_F(OrphanRemoval, MovingToTheTrashIsCheckedFirstAndReportsWhatHappened) {
    const std::string gone = cache("Trash Me");
    const std::string refused = tree.textFile("home/Library/Preferences/gone.plist", "x");
    std::vector<std::string> moved;
    int error = 0;
    tools.moveToTrash = [&](const std::string& path) {
        moved.push_back(path);
        Trash::Outcome outcome;
        outcome.moved = error == 0;
        outcome.errorNumber = error;
        return outcome;
    };
    EXPECT_EQ(trashOrphan(refused, tools).outcome, OrphanTrashOutcome::keptForSafety);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(trashOrphan(gone, tools).outcome, OrphanTrashOutcome::trashed);
    error = EXDEV;
    EXPECT_EQ(trashOrphan(gone, tools).outcome, OrphanTrashOutcome::failed);
    // ENOENT from the Trash while the file is still there: a folder of the Trash's was missing.
    error = ENOENT;
    EXPECT_EQ(trashOrphan(gone, tools).outcome, OrphanTrashOutcome::failed);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    EXPECT_EQ(trashOrphan(gone, tools).outcome, OrphanTrashOutcome::alreadyGone);
    EXPECT_EQ(moved.size(), 4u);
}

// "inner/.." and "." resolve to an allowed folder, yet checkedPath rejects them; the permanent
// removal fails, removeOrphans keeps both for safety, and the administrator runner gets no input.
TEST_F(OrphanRemoval, APathEndingInDotsIsNeverTakenForTheFolderItLeadsTo) {
    // Such a path leads to a folder the policy allows, but names no entry a removal could act on: each
    // would take a different folder than the one the list names. The policy and every removal refuse it.
    const std::string folder = tree.folder("home/Library/Caches/com.gone.app");
    tree.textFile("home/Library/Caches/com.gone.app/inner/file", "x");
    const std::string up = folder + "/inner/..";
    const std::string here = folder + "/.";
    EXPECT_EQ(tools.checkedPath(up), std::nullopt);
    EXPECT_EQ(tools.checkedPath(here), std::nullopt);

    EXPECT_EQ(removeLeftoverPermanently(up, kOtherPeople).outcome, OrphanRemoveOutcome::failed);
    EXPECT_EQ(removeLeftoverPermanently(here, kOtherPeople).outcome, OrphanRemoveOutcome::failed);
    const auto outcome = removeOrphans({up, here}, tools);
    EXPECT_TRUE(outcome.removed.empty());
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{keptForSafetyText(up), keptForSafetyText(here)}));
    EXPECT_TRUE(administratorCalls.empty());

    RecordingAdminRunner runner;
    removeLeftoversWithAdminPrivileges({up}, runner, tools.mayGoToAdministrator);
    removeLeftoversWithAdminPrivileges({here}, runner, tools.mayGoToAdministrator);
    EXPECT_TRUE(runner.inputs.empty());
    EXPECT_TRUE(exists(folder + "/inner/file"));
}

// Paths with a single quote, a double quote, a blank and a backslash.
std::vector<std::string> awkwardNames() {
    return {"it's here", "say \"cheese\"", "back\\slash", "all ' \" \\ of them"};
}

// The AppleScript form makes one command that begins with "rm -rf -- '". Each single quote becomes
// '"'"', so "/a/it's" ends as '/a/it' then "'" then 's'.
TEST_F(OrphanRemoval, TheAppleScriptFormHandsEveryPathToRmUnchanged) {
    std::vector<std::string> paths;
    for (const std::string& name : awkwardNames())
        paths.push_back(home + "/Library/Caches/" + name);
    RecordingAdminRunner runner;
    runner.runnerForm = AdminRunner::Form::appleScript;
    removeLeftoversWithAdminPrivileges(paths, runner, tools.mayGoToAdministrator);
    ASSERT_EQ(runner.commands.size(), 1u);
    const AdminCommand& command = runner.commands[0];
    EXPECT_EQ(command.shellCommand.rfind("rm -rf -- '", 0), 0u);
    EXPECT_EQ(leftoverRemovalShellCommand({"/a/it's"}), "rm -rf -- '/a/it'\"'\"'s'");

    // The AppleScript string gives back the shell command...
    const std::string prefix = "do shell script \"";
    const std::string suffix = "\" with administrator privileges";
    const std::string& script = command.appleScript;
    ASSERT_EQ(script.rfind(prefix, 0), 0u);
    ASSERT_TRUE(script.ends_with(suffix));
    std::string unescaped;
    // A backslash escapes the character after it; any other double quote would end the AppleScript
    // string early.
    for (std::size_t i = prefix.size(); i < script.size() - suffix.size(); ++i) {
        if (script[i] == '\\')
            ++i;
        else
            ASSERT_NE(script[i], '"') << "an unescaped quote ends the string early";
        unescaped.push_back(script[i]);
    }
    EXPECT_EQ(unescaped, command.shellCommand);

    // ...and a real shell hands rm each path as one unchanged argument.
    ProcessRequest request{
        "/bin/sh", {"-c", "rm() { printf '%s\\0' \"$@\"; }; eval \"$1\"", "sh", command.shellCommand}};
    const ProcessResult result = runProcess(request);
    ASSERT_TRUE(result.succeeded());
    std::vector<std::string> arguments;
    std::istringstream output(result.standardOutput);
    for (std::string argument; std::getline(output, argument, '\0');)
        arguments.push_back(argument);
    std::vector<std::string> expected{"-rf", "--"};
    expected.insert(expected.end(), paths.begin(), paths.end());
    EXPECT_EQ(arguments, expected);
}

// The program form runs the real privileged removal in process on the runner's input, with the
// start marker cut from its output. The input must decode to one record per path, each holding its
// path unchanged, and every file must be gone.
TEST_F(OrphanRemoval, TheProgramFormHandsThePathsAsDataToTheAdministratorSide) {
    std::vector<std::string> paths;
    for (const std::string& name : awkwardNames())
        paths.push_back(tree.textFile("home/Library/Caches/" + name, "x"));
    RecordingAdminRunner runner;
    PrivilegedRemovalContext context;
    context.callingUserId = "4242";
    context.people = test::kPeople;
    // Any user id maps to the fixture home here.
    context.homeOfUser = [this](uid_t) { return std::optional<std::string>(home); };
    context.systemFolders = test::fixtureCleaningFolders(tree);
    runner.onPrivilegedRun = [&](const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out;
        const int status = runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, in, out, context);
        return AdminRunOutcome{status == 0 ? AdminRunOutcome::Status::succeeded
                                           : AdminRunOutcome::Status::failed,
                               {},
                               out.str().substr(kPrivilegedRemovalStartMarker.size()),
                               true,
                               status};
    };
    const AdministratorPassResult pass =
        removeLeftoversWithAdminPrivileges(paths, runner, tools.mayGoToAdministrator);
    EXPECT_EQ(pass.report.removed, std::set<std::string>(paths.begin(), paths.end()));
    ASSERT_EQ(runner.inputs.size(), 1u);
    const auto records = decodePrivilegedRemovalRecords(runner.inputs[0]);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ((*records)[i], (PrivilegedRemovalRecord{std::nullopt, paths[i]}));
        EXPECT_FALSE(exists(paths[i])) << paths[i];
    }
}

// An empty list runs nothing. A list holding one refused path, an SSH key, is refused whole, so
// the allowed file beside it stays.
TEST_F(OrphanRemoval, TheAdministratorPassRefusesBeforeAnythingRuns) {
    RecordingAdminRunner runner;
    removeLeftoversWithAdminPrivileges({}, runner, tools.mayGoToAdministrator);
    const std::string allowed = cache("Gone");
    const std::string refused = tree.textFile("home/.ssh/id_rsa", "secret");
    removeLeftoversWithAdminPrivileges({allowed, refused}, runner, tools.mayGoToAdministrator);
    EXPECT_TRUE(runner.inputs.empty());
    EXPECT_TRUE(exists(allowed));

    // The password dialog dismissed, or the removal failing before it reported anything, removed nothing.
    runner.answer = {AdminRunOutcome::Status::cancelled, "User canceled. (-128)"};
    EXPECT_TRUE(removeLeftoversWithAdminPrivileges({allowed}, runner, tools.mayGoToAdministrator)
                    .report.removed.empty());
    runner.answer = {AdminRunOutcome::Status::failed, "Not authorized"};
    EXPECT_TRUE(removeLeftoversWithAdminPrivileges({allowed}, runner, tools.mayGoToAdministrator)
                    .report.removed.empty());
    EXPECT_EQ(runner.inputs.size(), 2u);
}

} // namespace
} // namespace zn
