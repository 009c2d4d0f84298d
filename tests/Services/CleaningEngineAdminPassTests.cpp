/*
 * Tests the cleaning engine's administrator removal pass with a fake runner. Instead of asking for
 * rights, the runner inspects the staging file named in the shell command, removes the paths the
 * test chose and returns the outcome the test set. Each fixture builds a home and a resolved
 * temporary folder in a fixture tree, an engine wired to the shared runner, and a log capture. The
 * tests check what gets staged and how, the exact AppleScript, and the counts, freed space, errors
 * and log lines on success, cancel, failure, survivors, refused paths, duplicates and staging
 * failures.
 */
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Processes/Process.h"
#include "Services/CleaningEngine+Staging.h"
#include "Services/CleaningEngine.h"
#include "Services/CleaningEngineTestSupport.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace zn {
namespace {

using test::exists;
using test::itemAt;
using Line = test::LogCapture::Line;
using Status = AdminRunOutcome::Status;

// Source that each expected log line below is compared against.
const std::string kSource = "cleanWithAdminPrivileges(items:)";

// What the fake runner saw of the staging file while the command "ran".
struct Staged {
    // Path as the shell reads it after unquoting, not as it is written in the command.
    std::string path;
    // Whole content of the staging file, read while it still existed.
    std::string bytes;
    // Permission bits of the staging file; it stays as it was if no matching command ran or stat
    // failed.
    mode_t mode = 0;
};

// Members are initialized in declaration order, so tree, home, temporary and runner must stay
// above engine, which makeEngine builds from them.
class AdminPassTest : public ::testing::Test {
protected:
    AdminPassTest() {
        // The shell itself unquotes the staging path, so these tests also prove the quoting.
        runner->onRun = [this](const AdminCommand& command) {
            // Only a command of exactly this shape is inspected. Any other command still removes
            // the chosen paths and returns the set outcome.
            const std::string form = "/usr/bin/xargs -0 /bin/rm -rf -- < ";
            if (command.shellCommand.starts_with(form)) {
                // Everything after the redirection is the quoted staging path, taken as text.
                const std::string quotedPath = command.shellCommand.substr(form.size());
                // Letting a shell print the quoted word yields the path it would really open, so a
                // quoting mistake shows up as a wrong path.
                staged.path = runProcess({"/bin/sh", {"-c", "printf %s " + quotedPath}}).standardOutput;
                // The file is read through the same quoted word during the run, because the pass
                // deletes it afterwards.
                staged.bytes = runProcess({"/bin/sh", {"-c", "/bin/cat < " + quotedPath}}).standardOutput;
                struct stat info;
                // Masking with 07777 drops the file-type bits so the mode compares directly with
                // 0600.
                if (::stat(staged.path.c_str(), &info) == 0)
                    staged.mode = info.st_mode & 07777;
            }
            // Stands in for what rm would remove, so the survivor check afterwards sees the result
            // the test wants.
            for (const auto& path : removedByCommand)
                std::filesystem::remove_all(path);
            // Lets each test choose success, cancel or failure.
            return outcome;
        };
    }

    // Builds an engine on the shared runner and fixture folders. An engine built for another
    // temporary folder still records its commands in the same runner.
    CleaningEngine makeEngine(std::optional<std::string> temporaryDirectory) {
        CleaningEngineOptions options;
        options.adminRunner = runner;
        options.temporaryDirectory = std::move(temporaryDirectory);
        options.systemFolders = test::fixtureCleaningFolders(tree);
        return CleaningEngine(home, options);
    }

    test::FixtureTree tree;
    std::string home = tree.folder("home");
    // Resolved up front so it compares as text with the folder of the staged path.
    std::string temporary = resolvingSymlinksInPath(tree.folder("private-tmp"));
    std::shared_ptr<test::RecordingAdminRunner> runner = std::make_shared<test::RecordingAdminRunner>();
    CleaningEngine engine = makeEngine(temporary);
    test::LogCapture log;

    // How the fake command behaves.
    std::vector<std::string> removedByCommand;
    // Success with no message unless a test sets otherwise.
    AdminRunOutcome outcome{Status::succeeded, {}};
    Staged staged;
};

// A symlink item is staged as its target, and the other path is staged as given, quotes and
// newline included. Counts and freed space come from the items, so 7 + 5 gives 12 even though each
// file holds 10 bytes, and deletedPaths keeps the item paths, the link among them.
TEST_F(AdminPassTest, StagesTheResolvedPathsAndRunsTheExactScript) {
    const std::string a = tree.file("home/Library/Caches/A", 10);
    const std::string b = tree.file("home/Library/Logs/it's a \"log\"\nwith a newline", 10);
    const std::string link = tree.symlink("home/Library/Caches/link-to-a", a);
    removedByCommand = {a, b};

    CleaningResult result = engine.cleanWithAdminPrivileges({itemAt(link, 7), itemAt(b, 5)});

    ASSERT_EQ(runner->commands.size(), 1u);
    EXPECT_EQ(PathText::deletingLastPathComponent(staged.path), temporary);
    EXPECT_TRUE(
        std::regex_match(PathText::lastPathComponent(staged.path),
                         std::regex("zelvanexal-rm-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                    "[0-9A-F]{12}")))
        << staged.path;
    EXPECT_EQ(staged.bytes, a + std::string(1, '\0') + b); // resolved, unchanged, no NUL after the last
    EXPECT_EQ(staged.mode, 0600u);
    // The staging path sits in single quotes inside the AppleScript string; the folder checks
    // tested below keep it free of characters that would break either.
    EXPECT_EQ(runner->commands[0].appleScript, "do shell script \"/usr/bin/xargs -0 /bin/rm -rf -- < '" +
                                                   staged.path + "'\" with administrator privileges");
    // The pass removes its staging file once the command returns.
    EXPECT_FALSE(exists(staged.path));

    EXPECT_EQ(result.deletedCount, 2);
    EXPECT_EQ(result.freedSpace, 12);
    EXPECT_EQ(result.deletedPaths, (std::set<std::string>{link, b}));
    EXPECT_TRUE(result.errors.empty());
    EXPECT_TRUE(result.deferredToAdmin.empty());
    const std::vector<Line> expected{{"Admin pass starting with 2 item(s)", LogLevel::info, kSource},
                                     {"Admin pass complete: 2 deleted, 0 survived", LogLevel::info, kSource}};
    EXPECT_EQ(log.lines(), expected);
}

// Covers the folder check, the fallback to /tmp, the TMPDIR lookup when no folder is given, and
// the exact script built for a staging path.
TEST(AdminStaging, TheStagingFolderMustSitSafelyInsideTheScriptText) {
    // The path goes between single quotes inside an AppleScript string: a quote or a backslash there would
    // end the word or the string early.
    EXPECT_TRUE(isUsableTemporaryDirectory("/Users/u/tmp dir/T"));
    // Empty and relative folders are refused, as is any folder holding a single or double quote, a
    // backslash, a newline or DEL; a space is accepted.
    for (const std::string bad :
         {"", "relative/tmp", "/x/it's tmp", "/x/\"q\"", "/x/back\\slash", "/x/new\nline", "/x/del\x7f"})
        EXPECT_FALSE(isUsableTemporaryDirectory(bad)) << bad;
    // An unusable folder falls back to /tmp rather than failing.
    EXPECT_EQ(chooseTemporaryDirectory("/x/it's tmp"), "/tmp");
    EXPECT_EQ(chooseTemporaryDirectory("/x/tmp"), "/x/tmp");

    // Copied first, since setenv may overwrite the string getenv pointed to, and restored at the
    // end so later tests see the caller's TMPDIR.
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    ::setenv("TMPDIR", "/x/it's", 1);
    // With no folder given, TMPDIR is used if it passes the check, else /tmp.
    EXPECT_EQ(chooseTemporaryDirectory(std::nullopt), "/tmp");
    ::setenv("TMPDIR", "/x/fine", 1);
    EXPECT_EQ(chooseTemporaryDirectory(std::nullopt), "/x/fine");
    if (saved)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

    // The command text depends only on the staging path.
    EXPECT_EQ(
        adminRemovalCommand("/x/tmp/zelvanexal-rm-1").appleScript,
        "do shell script \"/usr/bin/xargs -0 /bin/rm -rf -- < '/x/tmp/zelvanexal-rm-1'\" with administrator "
        "privileges");
}

// A cancelled dialog reports no error and no deletion and logs no completion line. Only the start
// line is logged, and the staging file is still removed.
TEST_F(AdminPassTest, CancelReturnsNothingAndLeavesNoStagingFile) {
    outcome = {Status::cancelled, "User canceled. (-128)"};
    removedByCommand = {};
    CleaningResult result = engine.cleanWithAdminPrivileges({itemAt(tree.file("home/Library/Caches/a", 1))});
    EXPECT_EQ(result.deletedCount, 0);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_TRUE(result.deletedPaths.empty());
    EXPECT_FALSE(exists(staged.path));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Admin pass starting with 1 item(s)"});
}

// The item left in place is named in errors and logged at error level between the start and
// completion lines. Freed space counts only the removed item's 40.
TEST_F(AdminPassTest, ASurvivorIsReported) {
    const std::string gone = tree.file("home/Library/Caches/gone.db", 10);
    const std::string stays = tree.file("home/Library/Caches/stays.db", 10);
    removedByCommand = {gone};
    CleaningResult result = engine.cleanWithAdminPrivileges({itemAt(gone, 40), itemAt(stays, 60)});
    EXPECT_EQ(result.deletedCount, 1);
    EXPECT_EQ(result.freedSpace, 40);
    EXPECT_EQ(result.deletedPaths, std::set<std::string>{gone});
    const std::string survivor = "stays.db at " + stays + " survived admin removal";
    EXPECT_EQ(result.errors, std::vector<std::string>{survivor});
    const std::vector<Line> expected{{"Admin pass starting with 2 item(s)", LogLevel::info, kSource},
                                     {"Admin pass survivor: " + survivor, LogLevel::error, kSource},
                                     {"Admin pass complete: 1 deleted, 1 survived", LogLevel::info, kSource}};
    EXPECT_EQ(log.lines(), expected);
}

// A failed command puts an authorization error ahead of the survivor, yet what it did remove still
// counts.
TEST_F(AdminPassTest, AFailedCommandStillCountsWhatItRemoved) {
    const std::string gone = tree.file("home/Library/Caches/gone.db", 10);
    const std::string stays = tree.file("home/Library/Caches/stays.db", 10);
    removedByCommand = {gone};
    outcome = {Status::failed, "The administrator command exited with status 123"};
    CleaningResult result = engine.cleanWithAdminPrivileges({itemAt(gone, 40), itemAt(stays, 60)});
    EXPECT_EQ(result.deletedPaths, std::set<std::string>{gone});
    EXPECT_EQ(result.errors, (std::vector<std::string>{"Administrator authorization failed",
                                                       "stays.db at " + stays + " survived admin removal"}));
    EXPECT_EQ(log.lines()[1], (Line{"Admin clean failed: The administrator command exited with status 123",
                                    LogLevel::error, kSource}));
    EXPECT_EQ(log.messages().back(), "Admin pass complete: 1 deleted, 1 survived");

    // When everything went all the same, nothing is reported as failed.
    const std::string other = tree.file("home/Library/Caches/other.db", 10);
    // The outcome is still failed here. With nothing surviving, the pass reports no error at all,
    // so the failed status by itself yields no error.
    removedByCommand = {other};
    result = engine.cleanWithAdminPrivileges({itemAt(other, 5)});
    EXPECT_EQ(result.deletedCount, 1);
    EXPECT_TRUE(result.errors.empty());
}

// An empty list never reaches the runner; the pass logs a warning instead of asking for rights.
TEST_F(AdminPassTest, EmptyListNeverAsks) {
    CleaningResult result = engine.cleanWithAdminPrivileges({});
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_EQ(result.deletedCount, 0);
    const std::vector<Line> expected{
        {"Admin pass starting with 0 item(s)", LogLevel::info, kSource},
        {"Admin pass: no items survived validation", LogLevel::warning, kSource}};
    EXPECT_EQ(log.lines(), expected);
}

// Each refused item gets its own log line, in input order, and is never staged, while the
// remaining items go on.
TEST_F(AdminPassTest, UnsafeItemsAreDroppedOneByOne) {
    const std::string picture = tree.file("home/Pictures/photo.jpg", 10);
    const std::string folder = tree.folder("home/Documents/Thesis");
    const std::string missing = home + "/Library/Caches/already-gone";
    const std::vector<CleanableItem> refused{
        itemAt(picture),
        itemAt(home + "/Library/Caches"),                // an allowed root itself
        itemAt(home + "/Library/Containers"),            // likewise
        itemAt(tree.path("system/tmp")),                 // the fixture's /tmp: likewise, as text only
        itemAt(folder, 1, CleaningCategory::largeFiles), // not a regular file
        itemAt("~/Library/Caches/x"),
        itemAt("Library/Caches/x"),
    };
    std::vector<CleanableItem> items = refused;
    // Absent paths are still staged, and since nothing exists there afterwards they count as
    // deleted: 70 + 30 gives a freed space of 100.
    items.push_back(itemAt(missing, 70));
    // Never created: the fake command removes nothing, and the survivor check finds nothing there.
    items.push_back(itemAt("/Applications/ZelvaNexalTestTool.app", 30, CleaningCategory::systemJunk));

    CleaningResult result = engine.cleanWithAdminPrivileges(items);
    // Staging keeps the order of the accepted items.
    EXPECT_EQ(staged.bytes, missing + std::string(1, '\0') + "/Applications/ZelvaNexalTestTool.app");
    EXPECT_EQ(result.deletedCount, 2);
    EXPECT_EQ(result.freedSpace, 100);
    EXPECT_TRUE(result.errors.empty());
    std::vector<std::string> expected{"Admin pass starting with 9 item(s)"};
    for (const auto& item : refused)
        expected.push_back("Refusing admin escalation for unsafe path: " + item.path);
    expected.push_back("Admin pass complete: 2 deleted, 0 survived");
    EXPECT_EQ(log.messages(), expected);
    // Refused items are left untouched.
    EXPECT_TRUE(exists(picture));
    EXPECT_TRUE(exists(folder));
}

TEST_F(AdminPassTest, ALinkBehindAMissingFolderIsNotTakenAsText) {
    // Resolution stops at "gone" and keeps the rest as text, so ".." lands on the unresolved link; a root
    // shell would follow it into Documents.
    tree.file("home/Documents/Thesis/chapter1.txt", 10);
    tree.symlink("home/Library/Caches/to-documents", home + "/Documents");
    const std::string sneaky = home + "/Library/Caches/gone/../to-documents/Thesis";
    // The only item is refused, so no command is sent and the refusal is the log line right after
    // the start.
    CleaningResult result = engine.cleanWithAdminPrivileges({itemAt(sneaky)});
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_EQ(result.deletedCount, 0);
    EXPECT_EQ(log.messages()[1], "Refusing admin escalation for unsafe path: " + sneaky);
}

// A file and a link to it resolve to one place, so it is staged once and counted once, 10 rather
// than 20, while deletedPaths names both items.
TEST_F(AdminPassTest, OnePlaceIsStagedAndCountedOnce) {
    const std::string file = tree.file("home/Library/Caches/shared.db", 10);
    const std::string link = tree.symlink("home/Library/Caches/alias", file);
    removedByCommand = {file};
    CleaningResult result = engine.cleanWithAdminPrivileges({itemAt(file, 10), itemAt(link, 10)});
    EXPECT_EQ(staged.bytes, resolvingSymlinksInPath(file));
    EXPECT_EQ(result.deletedCount, 1);
    EXPECT_EQ(result.freedSpace, 10);
    EXPECT_EQ(result.deletedPaths, (std::set<std::string>{file, link}));
}

// A staging error stops the pass before the runner is asked and is only logged, not added to
// errors.
TEST_F(AdminPassTest, StagingFailureEndsThePassBeforeAnyDialog) {
    const CleanableItem item = itemAt(tree.file("home/Library/Caches/a", 1));
    // A missing folder fails with the system's error text.
    CleaningResult result = makeEngine(tree.path("no-such-folder")).cleanWithAdminPrivileges({item});
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(log.lines().back(),
              (Line{"Couldn't stage admin path list: No such file or directory", LogLevel::error, kSource}));

    // A folder where others could swap the list for their own before it is read with administrator rights.
    const std::string shared = tree.folder("shared-tmp");
    // A world-writable folder without the sticky bit is refused.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    makeEngine(shared).cleanWithAdminPrivileges({item});
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_EQ(log.messages().back(),
              "Couldn't stage admin path list: The temporary folder " + shared + " is open to other users");

    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0); // sticky, like /tmp
    makeEngine(shared).cleanWithAdminPrivileges({item});
    // The runner is shared across these engines, so one command in total shows that only the
    // sticky folder got through.
    EXPECT_EQ(runner->commands.size(), 1u);
}

} // namespace
} // namespace zn
