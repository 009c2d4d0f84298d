/*
 * Drives AppState's application uninstaller over a fixture tree with a home, a system root and a
 * Trash folder. found() stores and ticks paths, and removeSelectedFiles() moves them to the Trash
 * on the thread pool. Refusals that qualify go to a second, administrator pass before the outcome
 * is posted back to the main thread. Tests steer each pass with per-path errors from the harness
 * Trash, administrator outcomes from the harness cleaner, or the real cleaning engine with scripts
 * in the fixture bin folder. They then read the disk, discoveredFiles, removalError, the access
 * flags and the captured log; other tests check what scanForAppFiles finds and ticks.
 */
#include "ViewModels/CleaningEngineService.h"
#include "appsupport/AppStateHarness.h"
#include "support/FixtureEngineOptions.h"
#include "support/LogCapture.h"
#include "support/Privileges.h"
#include "support/ScopedEntryMark.h"

#include <QDateTime>
#include <QThreadPool>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace zn {
namespace {

using test::waitUntil;

// Uses lstat, so a symbolic link counts as existing even when its target does not.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Reads the whole file into a string; a file that cannot be opened yields an empty string.
std::string slurp(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The uninstaller over a fixture home ("home") and system ("system"), with the Trash in "trash".
class AppStateUninstall : public ::testing::Test {
protected:
    test::AppStateHarness harness;
    AppState* state = nullptr;

    // Access is withdrawn before the state is built, so by default a permission failure outside
    // the administrator's reach asks for access; queued start-up work is then drained.
    void SetUp() override {
        harness.fullDiskAccess->store(false);
        state = &harness.makeState();
        test::processQueuedWork();
    }
    std::string homeFile(const std::string& relative, std::int64_t size = 10) {
        return harness.tree.file("home/" + relative, size);
    }
    std::string systemFile(const std::string& relative, std::int64_t size = 10) {
        return harness.tree.file("system/" + relative, size);
    }
    // The files as the application's search found them, all ticked.
    void found(const std::vector<std::string>& paths) {
        // Every found path starts ticked; tests narrow the selection afterwards with
        // setSelectedFiles.
        state->setDiscoveredFiles(paths);
        state->setSelectedFiles({paths.begin(), paths.end()});
    }
    // Removes the selection and waits until the removal has finished.
    void removeAndWait() {
        state->removeSelectedFiles();
        waitForRemoval();
    }
    // Two rounds are needed because the Trash pass ends on the main thread, which may start the
    // administrator pass on the pool; each round waits for the pool, then runs the main-thread
    // work it queued.
    void waitForRemoval() {
        for (int pass = 0; pass < 2; ++pass) { // the Trash pass, then the administrator pass
            QThreadPool::globalInstance()->waitForDone();
            test::processQueuedWork();
        }
        test::processQueuedWork(); // log lines posted by the finish
    }
};

TEST_F(AppStateUninstall, ARemovedFileLandsInTheTrashWithAValidTrashInfo) {
    const std::string file = homeFile("Library/Application Support/Foo App/state one.db", 4096);
    const std::string kept = homeFile("Library/Caches/com.example.foo/kept");
    found({file, kept});
    state->setSelectedFiles({file});
    test::LogCapture log;

    removeAndWait();
    EXPECT_FALSE(exists(file));
    const std::string trash = harness.trash->trash().homeTrash();
    EXPECT_TRUE(exists(trash + "/files/state one.db"));
    const std::string info = slurp(trash + "/info/state one.db.trashinfo");
    // The info file must start with the header line and the Path key, 12 + 1 + 5 = 18 characters,
    // so the encoded path begins at offset 18 and runs to the next newline.
    ASSERT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    const std::string encoded = info.substr(18, info.find('\n', 18) - 18);
    // The path is stored percent-encoded, here because of the space in "state one.db"; decoding
    // gives back the absolute path.
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(encoded)).toStdString(), file);
    // "\nDeletionDate=" is 14 characters, and the 19 after it are an ISO date and time to the
    // second.
    const auto dateStart = info.find("\nDeletionDate=") + 14;
    EXPECT_TRUE(
        QDateTime::fromString(QString::fromStdString(info.substr(dateStart, 19)), Qt::ISODate).isValid());

    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{kept});
    EXPECT_TRUE(state->selectedFiles().empty());
    EXPECT_FALSE(state->removalError());
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    // One summary line and no administrator call for a plain Trash move.
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Removed 1 file"});
    EXPECT_TRUE(harness.cleaner->administratorCalls().empty());
}

TEST_F(AppStateUninstall, ASecondRemovalWhileOneRunsIsRefused) {
    const std::string file = homeFile("Library/Caches/com.example.foo/a");
    // With access granted the EACCES refusal qualifies for the administrator pass, so a duplicate
    // call let through would mean a second password prompt.
    harness.trash->failWith(file, EACCES);
    harness.fullDiskAccess->store(true);
    found({file});
    test::LogCapture log;
    state->removeSelectedFiles();
    state->removeSelectedFiles(); // the first is still in its Trash pass
    waitForRemoval();
    // The refusal is the first line logged.
    EXPECT_EQ(log.messages().front(), "Refused duplicate removeSelectedFiles while a removal is running");
    EXPECT_EQ(harness.cleaner->administratorCalls().size(), 1u); // one password prompt, not two
}

TEST_F(AppStateUninstall, AVanishedFileCountsAsRemoved) {
    // gone is never created, so it counts as removed, giving "Removed 2 files".
    const std::string gone = harness.home + "/Library/Preferences/com.example.foo.plist";
    const std::string present = homeFile("Library/Logs/Foo/log.txt");
    found({gone, present});
    test::LogCapture log;
    removeAndWait();
    EXPECT_TRUE(state->discoveredFiles().empty());
    EXPECT_FALSE(state->removalError());
    auto messages = log.messages();
    EXPECT_NE(
        std::find(messages.begin(), messages.end(), "Trash skipped for " + gone + ": file no longer exists"),
        messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Removed 2 files"), messages.end());

    // A missing Trash folder also answers "no such file"; a file that is still there is no success.
    const std::string stuck = homeFile("Library/Logs/Foo/stuck.txt");
    // ENOENT is forced on a file still on disk, which must not count as removed.
    harness.trash->failWith(stuck, ENOENT);
    found({stuck});
    removeAndWait();
    EXPECT_TRUE(exists(stuck));
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{stuck});
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed. Make sure the files still exist and aren't open in another app.");
}

TEST_F(AppStateUninstall, APermissionFailureInsideAnApplicationBundleGoesToTheAdministratorPass) {
    const std::string executable =
        harness.tree.textFile("system/Applications/Foo.app/Contents/MacOS/Foo", std::string(8192, 'x'));
    const std::string receipt = systemFile("var/db/receipts/com.example.foo.bom");
    // Both refusals come with access withdrawn, yet both go to the administrator pass rather than
    // asking for access.
    harness.trash->failWith(executable, EACCES);
    harness.trash->failWith(receipt, EPERM);
    harness.cleaner->setAdministratorRemoves({executable});
    found({executable, receipt});
    test::LogCapture log;

    removeAndWait();
    ASSERT_EQ(harness.cleaner->administratorCalls().size(), 1u);
    // Each path becomes a cleaner item: named after its last component, sized from the file on
    // disk, in systemJunk, selected and with a modification time.
    const auto items = harness.cleaner->administratorCalls()[0];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].path, executable);
    EXPECT_EQ(items[0].name, "Foo");
    EXPECT_GT(items[0].size, 0); // allocated bytes of the file itself
    EXPECT_EQ(items[0].category, CleaningCategory::systemJunk);
    EXPECT_TRUE(items[0].isSelected);
    EXPECT_TRUE(items[0].lastModified);
    EXPECT_EQ(items[1].path, receipt);
    EXPECT_TRUE(harness.permission->requests.empty());
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    // Neither an access request nor an access retry list, since the administrator pass was tried.
    EXPECT_TRUE(state->lastFailedRemovalURLs().empty());
    // The receipt survived the administrator pass: the message is the one for an attempted pass.
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{receipt});
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed. The files may have changed or macOS blocked access.");
    auto messages = log.messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "Removed " + executable + " with administrator privileges"),
              messages.end());
}

// The real cleaning engine, whose administrator pass looks for its tools in the fixture's "bin": none there
// unless a test puts one.
std::shared_ptr<CleaningService> cleanerWithToolsIn(test::AppStateHarness& harness) {
    // osascript and pkexec are paths in the fixture bin folder that exist only once a test writes
    // them, and the helper script exits 1, so by default the real engine's administrator pass
    // finds no tool.
    CleaningEngineOptions options;
    options.adminRunner = std::make_shared<SystemAdminRunner>(
        AdminRunnerTools{harness.tree.path("bin/osascript"), harness.tree.path("bin/pkexec"), "/bin/sh",
                         harness.tree.executable("bin/zelvanexal", "#!/bin/sh\nexit 1\n")});
    options.systemFolders = test::fixtureCleaningFolders(harness.tree);
    // The engine's system folders sit under the fixture's system root, so paths there count as
    // system paths.
    options.systemFolders.systemRoot = harness.systemRoot;
    options.temporaryDirectory = harness.tree.folder("tmp");
    return std::make_shared<CleaningEngineService>(std::make_shared<CleaningEngine>(harness.home, options));
}

TEST_F(AppStateUninstall,
       WithoutAnAdministratorToolABundleItsFolderRefusesStopsTheRemovalBeforeAnythingMoves) {
    harness.realCleaner = cleanerWithToolsIn(harness);
    state = &harness.makeState();
    const std::string bundle = harness.tree.folder("system/Applications/Foo.app");
    harness.tree.textFile("system/Applications/Foo.app/Contents/Info.plist", "<plist/>");
    const std::string support = homeFile("Library/Application Support/Foo/state.db");
    found({bundle, support});
    // A read-only parent means moving the bundle out needs administrator rights.
    test::ScopedMode closed(harness.tree.path("system/Applications"), 0555);
    test::LogCapture log;
    {
        // The folders are looked at on this thread, where permission bits now bind root too.
        test::ScopedThreadWithoutPrivileges unprivileged;
        state->removeSelectedFiles();
    }
    waitForRemoval();
    const std::string message = "Zelva Nexal moved nothing to the Trash: removing " + bundle +
                                " needs administrator rights, and no administrator tool (pkexec) was found. "
                                "Install pkexec, then try again.";
    EXPECT_EQ(state->removalError(), message);
    EXPECT_TRUE(state->removalRemovedNothing()); // the alert's title says so
    // The refusal stops the whole removal up front: support, which needed no rights, is also still
    // there.
    EXPECT_TRUE(exists(bundle) && exists(support));
    EXPECT_EQ(log.messages(), std::vector<std::string>{message});

    // Control: with the tool there, the removal goes ahead and the bundle goes to the administrator pass
    // (here its dialog is dismissed).
    harness.tree.executable("bin/pkexec",
                            "#!/bin/sh\ntouch '" + harness.tree.path("asked") + "'\nexit 126\n");
    // The pkexec script written above records that it ran and exits 126, so its dialog counts as
    // dismissed; the Trash now moves without root's powers, so the read-only parent binds it.
    harness.trash->moveWithoutPrivileges();
    {
        test::ScopedThreadWithoutPrivileges unprivileged;
        state->removeSelectedFiles();
    }
    waitForRemoval();
    // With a tool present the removal goes ahead: support is moved, and the bundle goes to the
    // administrator pass and stays.
    EXPECT_FALSE(exists(support));
    EXPECT_TRUE(exists(bundle));
    EXPECT_TRUE(exists(harness.tree.path("asked")));
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed. The files may have changed or macOS blocked access.");
    EXPECT_FALSE(state->removalRemovedNothing());
}

TEST_F(AppStateUninstall, AMarkedFileNeverGoesToTheAdministratorPassAndIsNamedWithHowRootLiftsTheMark) {
    // As on Linux, where access always counts as granted: every permission failure would go to the pass.
    harness.fullDiskAccess->store(true);
    const std::string plist = homeFile("Library/Caches/com.foo.plist");
    const std::string held = homeFile("Library/Logs/Foo/held.log");
    // Marks the plist immutable and the Logs folder append-only, which keeps held from being
    // removed from it.
    test::ScopedEntryMark immutable(plist, EntryMark::immutable),
        appendOnly(harness.tree.path("home/Library/Logs/Foo"), EntryMark::appendOnly);
    // A mark that cannot be set shows in error(), and the test is skipped.
    if (const int error = immutable.error() ? immutable.error() : appendOnly.error())
        GTEST_SKIP() << "marks take root and a file system such as ext4: " << std::strerror(error);
    // The control: a refusal no mark explains still goes to the administrator pass.
    const std::string locked = homeFile("Library/Caches/com.foo/locked");
    harness.trash->failWith(locked, EACCES);
    harness.cleaner->setAdministratorRemoves({locked});
    found({plist, held, locked});

    removeAndWait();
    // Only locked reaches the administrator; both marked entries stay in place, and the message
    // names the first, plist.
    ASSERT_EQ(harness.cleaner->administratorCalls().size(), 1u);
    ASSERT_EQ(harness.cleaner->administratorCalls()[0].size(), 1u);
    EXPECT_EQ(harness.cleaner->administratorCalls()[0][0].path, locked);
    EXPECT_TRUE(exists(plist) && exists(held));
    EXPECT_EQ(state->discoveredFiles(), (std::vector<std::string>{plist, held}));
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_EQ(state->removalError(),
              "Zelva Nexal kept 2 items in place for entries marked immutable or append-only, such as " +
                  plist +
                  ", and no password removes them. Root can lift the marks with \"chattr -i\" and "
                  "\"chattr -a\".");

    // Nor, without an administrator tool, is it called one that needs administrator rights.
    harness.realCleaner = cleanerWithToolsIn(harness); // no administrator tool
    // Rebuilt over the real engine with no tool, the marked plist still gets the mark message, not
    // the administrator-rights one, and removalRemovedNothing stays false.
    state = &harness.makeState();
    found({plist});
    removeAndWait();
    EXPECT_FALSE(state->removalRemovedNothing());
    EXPECT_EQ(state->removalError(),
              "Zelva Nexal kept 1 item in place: " + plist +
                  " is marked immutable, and no password removes it. Root can lift the mark with "
                  "\"chattr -i\".");
}

TEST_F(AppStateUninstall, WhatTheAdministratorSideKeptForAMarkIsNamedNeverCalledAFailure) {
    // The real engine and runner, and a stand-in for pkexec and our program that removed the folder but
    // for its marked file, and says so.
    harness.fullDiskAccess->store(true);
    harness.realCleaner = cleanerWithToolsIn(harness);
    state = &harness.makeState();
    const std::string folder = harness.tree.folder("home/Library/Caches/com.foo");
    homeFile("Library/Caches/com.foo/pinned");
    // The folder's Trash move is refused, so the real engine's administrator pass gets it.
    harness.trash->failWith(folder, EACCES);
    // The script reads its input, then prints the start line and a record reporting the pinned
    // file kept as immutable.
    harness.tree.executable(
        "bin/pkexec",
        "#!/bin/sh\ncat >/dev/null\nprintf 'zelvanexal privileged removal started\\nkept-immutable"
        "\\0%s\\0%s/pinned\\0001\\0' '" +
            folder + "' '" + folder + "'\n");
    found({folder});
    removeAndWait();
    // The folder stays listed, and the message names the pinned entry as kept, not as a failure.
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{folder});
    EXPECT_EQ(state->removalError(),
              "Zelva Nexal kept 1 item in place: " + folder +
                  "/pinned is marked immutable, and no password removes it. Root can lift the mark with "
                  "\"chattr -i\".");
}

TEST_F(AppStateUninstall, AFileGoneAfterAnAdministratorPassKilledPartWayIsRemovedAndTheRestAreToldWhy) {
    // The real engine and runner, and a stand-in for pkexec and our program that removes "a" and "b" and
    // tells only of "a" before it is killed: "c" it never came to.
    harness.fullDiskAccess->store(true);
    harness.realCleaner = cleanerWithToolsIn(harness);
    state = &harness.makeState();
    std::vector<std::string> files;
    for (const std::string name : {"a", "b", "c"}) {
        files.push_back(homeFile("Library/Caches/com.foo/" + name));
        harness.trash->failWith(files.back(), EACCES);
    }
    // The script reports only a, deletes a and b, then kills itself with signal 9, so c is never
    // reached.
    harness.tree.executable("bin/pkexec", "#!/bin/sh\ncat >/dev/null\nprintf 'zelvanexal privileged removal "
                                          "started\\n%s\\0' '" +
                                              files[0] + "'\nrm '" + files[0] + "' '" + files[1] +
                                              "'\nkill -9 $$\n");
    found(files);
    removeAndWait();
    // b was never reported yet is gone from disk, so it counts as removed; only c stays listed,
    // and the message adds how the pass ended.
    EXPECT_FALSE(exists(files[0]) || exists(files[1]));
    EXPECT_TRUE(exists(files[2]));
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{files[2]});
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed. The files may have changed or macOS blocked access. The "
              "administrator pass stopped part way: it was killed by signal 9 (Killed).");
}

TEST_F(AppStateUninstall, WithoutAnAdministratorToolWhatNeededItIsNamedWithTheCause) {
    // The bundle's folder lets the user in, so nothing foretold that its move would be refused.
    harness.realCleaner = cleanerWithToolsIn(harness);
    state = &harness.makeState();
    const std::string bundle = harness.tree.folder("system/Applications/Foo.app");
    const std::string support = homeFile("Library/Application Support/Foo/state.db");
    // The bundle's parent is writable, so the refusal comes only from the Trash move itself.
    harness.trash->failWith(bundle, EACCES);
    found({bundle, support});
    removeAndWait();
    EXPECT_EQ(
        state->removalError(),
        "Zelva Nexal couldn't remove 1 file: removing " + bundle +
            " needs administrator rights, and no administrator tool (pkexec) was found. Install pkexec, "
            "then try again.");
    // support was moved, so this removal did remove something.
    EXPECT_FALSE(exists(support));
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_FALSE(state->removalRemovedNothing());

    // Alone, nothing of it moved: the alert's title says so.
    found({bundle});
    // With the bundle alone nothing moved, and removalRemovedNothing turns true.
    removeAndWait();
    EXPECT_TRUE(exists(bundle));
    EXPECT_TRUE(state->removalRemovedNothing());
}

TEST_F(AppStateUninstall, APermissionFailureElsewhereMarksTheRemovalAsNeedingAccess) {
    const std::string preferences = homeFile("Library/Preferences/com.example.foo.plist");
    // EPERM on a home file with access withdrawn asks for access instead of going to the
    // administrator pass.
    harness.trash->failWith(preferences, EPERM);
    found({preferences});
    removeAndWait();
    EXPECT_TRUE(harness.cleaner->administratorCalls().empty());
    EXPECT_TRUE(state->removalNeedsFullDiskAccess());
    EXPECT_EQ(state->lastFailedRemovalURLs(), std::vector<std::string>{preferences});
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed because macOS is protecting them. Allow Zelva "
              "Nexal in Settings, then try again.");
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{preferences});

    // Until the access retry clears the flag, a second removal is refused; so it is while a prompt is open.
    test::LogCapture log;
    // Refused because the needs-access flag is still set.
    removeAndWait();
    state->setRemovalNeedsFullDiskAccess(false);
    harness.permission->promptOpen = true;
    // Refused again with the flag cleared, because a permission prompt is open; the first
    // removal's message is kept.
    removeAndWait();
    EXPECT_EQ(log.messages(),
              std::vector<std::string>(2, "Refused duplicate removeSelectedFiles while FDA flow is active"));
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed because macOS is protecting them. Allow Zelva "
              "Nexal in Settings, then try again.");
}

TEST_F(AppStateUninstall, ALinkThatCouldNotBeMovedIsNeverHandedToTheAccessRetry) {
    // The retry cleans what a path leads to: a link that failed beside a file that needs access stays out.
    const std::string preferences = homeFile("Library/Preferences/com.example.foo.plist");
    const std::string canary = harness.tree.textFile("home/Library/Caches/com.other.app/data", "keep");
    const std::string link = harness.tree.symlink("home/Library/Logs/com.example.foo", canary);
    harness.trash->failWith(preferences, EPERM);
    // Only preferences is queued: a retry on the link would act on the canary it leads to.
    harness.trash->failWith(link, EACCES);
    found({preferences, link});
    removeAndWait();
    EXPECT_TRUE(state->removalNeedsFullDiskAccess());
    EXPECT_EQ(state->lastFailedRemovalURLs(), std::vector<std::string>{preferences});
    EXPECT_TRUE(harness.cleaner->administratorCalls().empty());
    EXPECT_EQ(slurp(canary), "keep");
}

TEST_F(AppStateUninstall, WithFullDiskAccessEveryPermissionFailureGoesToTheAdministratorPass) {
    harness.fullDiskAccess->store(true);
    const std::string preferences = homeFile("Library/Preferences/com.example.foo.plist");
    // With access granted, the same refusal goes to the administrator pass and no access is asked
    // for.
    harness.trash->failWith(preferences, EACCES);
    found({preferences});
    removeAndWait();
    ASSERT_EQ(harness.cleaner->administratorCalls().size(), 1u);
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed. The files may have changed or macOS blocked access.");
}

TEST_F(AppStateUninstall, ATrashThatCannotBeWrittenLeavesTheFilesAndHandsNothingToTheAdministrator) {
    // With access, a permission failure of the file's own would go to the administrator pass: one of the
    // Trash's own must not, nor ask for access. The real Trash moves without root's powers, so the
    // permission bits refuse it whoever runs the tests.
    harness.fullDiskAccess->store(true);
    harness.trash->moveWithoutPrivileges();
    const std::string folder = harness.tree.folder("home/Library/Application Support/Zorglub");
    homeFile("Library/Application Support/Zorglub/state.db");
    harness.tree.folder("trash/files");
    // The Trash's info folder is read-only, so the move fails for the Trash's own reason and the
    // folder stays where it was.
    test::ScopedMode readOnly(harness.tree.folder("trash/info"), 0500);
    found({folder});
    test::LogCapture log;
    removeAndWait();

    EXPECT_TRUE(exists(folder + "/state.db"));
    EXPECT_TRUE(harness.cleaner->administratorCalls().empty());
    EXPECT_TRUE(harness.cleaner->cleanCalls().empty());
    EXPECT_TRUE(harness.permission->requests.empty());
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_TRUE(state->lastFailedRemovalURLs().empty());
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{folder});
    EXPECT_EQ(state->removalError(),
              "Zelva Nexal couldn't move 1 file to the Trash (Permission denied), so it was left in place. "
              "Check that the Trash can be written to.");
    EXPECT_EQ(log.messages().front(), "Trash failed for " + folder + ": Permission denied");

    // The file's own folder refusing the move is still the administrator's to try, whatever the state of
    // the Trash.
    test::ScopedMode closed(harness.tree.path("home/Library/Application Support"), 0555);
    // Now the file's own parent refuses too, and that refusal reaches the administrator pass even
    // though the Trash is still read-only.
    removeAndWait();
    ASSERT_EQ(harness.cleaner->administratorCalls().size(), 1u);
    EXPECT_EQ(harness.cleaner->administratorCalls()[0].at(0).path, folder);
}

TEST_F(AppStateUninstall, OtherTrashFailuresAreLoggedAndReported) {
    const std::string busy = homeFile("Library/Caches/com.example.foo/busy");
    harness.trash->failWith(busy, EIO);
    found({busy});
    test::LogCapture log;
    removeAndWait();
    const std::string message =
        "1 file couldn't be removed. Make sure the files still exist and aren't open in another app.";
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Trash failed for " + busy + ": Input/output error", message}));
    // The Trash failure is logged at error level under the Trash routine's name, then the summary
    // under the finishing routine's name.
    EXPECT_EQ(log.entries()[0].level, LogLevel::error);
    EXPECT_EQ(log.entries()[0].source, "trashDirectly(urls:completion:)");
    EXPECT_EQ(log.entries()[1].source,
              "finishRemoval(removedAny:needsFullDiskAccess:attemptedAdmin:failed:adminError:)");
    EXPECT_EQ(state->removalError(), message);
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_TRUE(state->lastFailedRemovalURLs().empty());
}

TEST_F(AppStateUninstall, CredentialStoresAreRefusedAndAPartialRefusalSaysSo) {
    const std::string key = homeFile(".ssh/id_ed25519");
    const std::string config = homeFile(".aws/credentials");
    // A link in Caches that leads to the key is refused like the key itself.
    const std::string elsewhere = harness.tree.symlink("home/Library/Caches/innocent", key);
    found({key, config, elsewhere});
    test::LogCapture log;
    removeAndWait();
    EXPECT_TRUE(exists(key));
    EXPECT_TRUE(exists(config));
    EXPECT_TRUE(exists(elsewhere));
    // Refused items are unticked but stay listed.
    EXPECT_TRUE(state->selectedFiles().empty());
    EXPECT_EQ(state->discoveredFiles().size(), 3u);
    EXPECT_EQ(state->removalError(),
              "Refused to delete 3 protected item(s) (home credential directory or similar).");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::warning);
    // One warning line that starts with the count of refused home dotpaths.
    EXPECT_EQ(log.messages()[0].rfind("Refused to delete 3 high-risk home dotpath(s): ", 0), 0u);

    // With something to remove beside it, the refusal is still reported, alone or with a failure.
    const std::string cache = homeFile("Library/Caches/com.example.foo/a");
    const std::string locked = homeFile("Library/Caches/com.example.foo/b");
    harness.trash->failWith(locked, EIO);
    found({key, cache});
    // The cache file is removed, and the message reports only the refusal.
    removeAndWait();
    EXPECT_FALSE(exists(cache));
    EXPECT_EQ(state->removalError(),
              "Refused to delete 1 protected item(s) (home credential directory or similar).");
    found({key, locked});
    // With a failure beside the refusal, both sentences appear, refusal first.
    removeAndWait();
    EXPECT_EQ(
        state->removalError(),
        "Refused to delete 1 protected item(s) (home credential directory or similar). 1 file couldn't be "
        "removed. Make sure the files still exist and aren't open in another app.");

    // The home folder itself holds every credential store.
    found({harness.home});
    // The home folder itself counts as one protected item, and the key stays.
    removeAndWait();
    EXPECT_TRUE(exists(key));
    EXPECT_EQ(state->removalError(),
              "Refused to delete 1 protected item(s) (home credential directory or similar).");
}

TEST_F(AppStateUninstall, NothingOutsideIsReachedThroughALinkedFolder) {
    // "Shared" in Application Support leads to a folder elsewhere that holds one named like the application.
    const std::string canary = harness.tree.textFile("outside/com.acme.widget/data", "keep");
    // Shared is a link to the outside folder, which holds a folder named like the application's
    // identifier.
    harness.tree.symlink("home/Library/Application Support/Shared", harness.tree.path("outside"));
    homeFile("Library/Application Support/com.acme.widget/state");
    const std::string own = harness.home + "/Library/Application Support/com.acme.widget";
    const InstalledApp widget{Uuid::random(), "Acme Widget", "com.acme.widget",
                              harness.tree.folder("system/Applications/Acme Widget.app"), 1};
    state->scanForAppFiles(widget);
    ASSERT_TRUE(waitUntil([&] { return !state->isScanningAppFiles(); }));
    // The search did not follow the link: it lists only the real support folder and the bundle,
    // sorted.
    EXPECT_EQ(state->discoveredFiles(), (std::vector<std::string>{own, widget.path}));
    removeAndWait();
    EXPECT_FALSE(exists(own));
    EXPECT_EQ(slurp(canary), "keep");

    // Selected all the same, the folder behind the link is left alone, and the user is told.
    const std::string behindLink = harness.home + "/Library/Application Support/Shared/com.acme.widget";
    // Ticked by hand, the path through the link is refused and logged, not moved.
    found({behindLink});
    test::LogCapture log;
    removeAndWait();
    EXPECT_EQ(slurp(canary), "keep");
    EXPECT_TRUE(state->selectedFiles().empty());
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{behindLink});
    EXPECT_EQ(state->removalError(),
              "Refused to delete 1 protected item(s) (home credential directory or similar).");
    EXPECT_EQ(log.messages().front(),
              "Refused to move " + behindLink + " to the Trash: a folder on its way is a symbolic link");

    // A link goes as the link. One that cannot be moved is not handed on: the administrator pass and the
    // access retry would remove what it leads to.
    harness.fullDiskAccess->store(true);
    // The link whose move succeeds goes to the Trash as the link; the locked one stays and reaches
    // neither the administrator pass nor the access retry, so the canary keeps its text.
    const std::string link = harness.tree.symlink("home/Library/Caches/com.acme.widget", canary);
    const std::string locked = harness.tree.symlink("home/Library/Logs/com.acme.widget", canary);
    harness.trash->failWith(locked, EACCES);
    found({link, locked});
    removeAndWait();
    EXPECT_FALSE(exists(link));
    EXPECT_TRUE(exists(locked));
    EXPECT_EQ(slurp(canary), "keep");
    EXPECT_TRUE(harness.cleaner->administratorCalls().empty());
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_EQ(state->removalError(),
              "1 file couldn't be removed. Make sure the files still exist and aren't open in another app.");
}

TEST_F(AppStateUninstall, AHomeLibraryThatIsALinkIsNeitherSearchedNorRemovedFrom) {
    // The whole Library leads to a system folder with an entry named like the application.
    const std::string canary = harness.tree.textFile("etc/fonts/fonts.conf", "keep");
    const std::string cached = harness.tree.folder("etc/Caches/fonts");
    // The home Library is itself a link to etc, which holds fonts and Caches/fonts.
    harness.tree.symlink("home/Library", harness.tree.path("etc"));
    const InstalledApp fonts{Uuid::random(), "fonts", "fonts",
                             harness.tree.folder("system/Applications/fonts.app"), 1};
    state->scanForAppFiles(fonts);
    ASSERT_TRUE(waitUntil([&] { return !state->isScanningAppFiles(); }));
    // The search skips the linked Library and finds only the bundle.
    EXPECT_EQ(state->discoveredFiles(), std::vector<std::string>{fonts.path});

    found({harness.home + "/Library/fonts", harness.home + "/Library/Caches/fonts"});
    // Both paths through the linked Library are refused, giving a count of 2.
    removeAndWait();
    EXPECT_EQ(slurp(canary), "keep");
    EXPECT_TRUE(exists(cached));
    EXPECT_EQ(state->removalError(),
              "Refused to delete 2 protected item(s) (home credential directory or similar).");
}

TEST_F(AppStateUninstall, RemovingAnApplicationsBundleDropsItFromTheInstalledList) {
    const std::string bundle = harness.tree.folder("system/Applications/Foo.app");
    systemFile("Applications/Foo.app/Contents/Info.plist");
    const std::string support = homeFile("Library/Application Support/Foo/data");
    InstalledApp foo{Uuid::random(), "Foo", "com.example.foo", bundle, 1};
    InstalledApp bar{Uuid::random(), "Bar", "com.example.bar",
                     harness.tree.folder("system/Applications/Bar.app"), 1};
    state->setInstalledApps({bar, foo});
    state->setSelectedApp(foo);
    found({bundle, support});
    state->setSelectedFiles({support});
    // Removing only support leaves the bundle, so the application stays installed.
    removeAndWait();
    EXPECT_EQ(state->installedApps().size(), 2u); // the bundle is still there

    state->setSelectedFiles({bundle});
    // Removing the bundle drops foo from the installed list, clears the chosen application and
    // empties the found files.
    removeAndWait();
    EXPECT_EQ(state->installedApps(), std::vector<InstalledApp>{bar});
    EXPECT_FALSE(state->selectedApp());
    EXPECT_TRUE(state->discoveredFiles().empty());
}

TEST_F(AppStateUninstall, TheFileSearchFindsTheLeftoversOfTheChosenApplication) {
    const std::string support = harness.tree.folder("home/Library/Application Support/Fooblaster");
    homeFile("Library/Application Support/Fooblaster/data");
    const std::string caches = harness.tree.folder("home/Library/Caches/com.example.fooblaster");
    homeFile("Library/Caches/com.example.fooblaster/blob");
    InstalledApp foo{Uuid::random(), "Fooblaster", "com.example.fooblaster",
                     harness.tree.folder("system/Applications/Fooblaster.app"), 1};

    state->scanForAppFiles(foo);
    EXPECT_TRUE(state->isScanningAppFiles());
    // While the search runs, more than 59 locations are counted and both counters agree; the count
    // returns to 0 when it ends.
    EXPECT_GT(state->appFileScanLocationCount(), 59);
    EXPECT_EQ(state->currentAppFileSearchLocationCount(), state->appFileScanLocationCount());
    ASSERT_TRUE(waitUntil([&] { return !state->isScanningAppFiles(); }));
    auto discovered = state->discoveredFiles();
    EXPECT_TRUE(std::is_sorted(discovered.begin(), discovered.end()));
    EXPECT_NE(std::find(discovered.begin(), discovered.end(), support), discovered.end());
    EXPECT_NE(std::find(discovered.begin(), discovered.end(), caches), discovered.end());
    // The list is sorted, and every found path starts ticked.
    EXPECT_EQ(state->selectedFiles(), std::set<std::string>(discovered.begin(), discovered.end()));
    EXPECT_EQ(state->appFileScanLocationCount(), 0);

    InstalledApp nothing{Uuid::random(), "Zqxv", "org.example.zqxv", harness.home + "/Zqxv.app", 1};
    state->scanForAppFiles(nothing);
    ASSERT_TRUE(waitUntil([&] { return !state->isScanningAppFiles(); }));
    // An application with no leftovers yields at most its bundle path, which does not exist.
    EXPECT_LE(state->discoveredFiles().size(), 1u); // at most its (missing) bundle
    EXPECT_EQ(state->appFileScanLocationCount(), 0);
}

TEST_F(AppStateUninstall, RemovingOneApplicationLeavesTheOtherInstalledOnesAlone) {
    systemFile("Applications/Firefox.app/Contents/Info.plist");
    systemFile("Applications/Firefox Nightly.app/Contents/Info.plist");
    const std::string support = homeFile("Library/Application Support/Firefox/profiles.ini");
    const std::string nightlySupport = homeFile("Library/Application Support/Firefox Nightly/profiles.ini");
    InstalledApp firefox{Uuid::random(), "Firefox", "org.mozilla.firefox",
                         harness.systemRoot + "/Applications/Firefox.app", 1};
    InstalledApp nightly{Uuid::random(), "Firefox Nightly", "org.mozilla.nightly",
                         harness.systemRoot + "/Applications/Firefox Nightly.app", 1};
    state->setInstalledApps({firefox, nightly});

    state->scanForAppFiles(firefox);
    ASSERT_TRUE(waitUntil([&] { return !state->isScanningAppFiles(); }));
    // Only the support folder named exactly after the application is found, not the one whose name
    // adds a further word, so the other application's files stay.
    EXPECT_EQ(
        state->discoveredFiles(),
        (std::vector<std::string>{harness.home + "/Library/Application Support/Firefox", firefox.path}));
    removeAndWait();
    EXPECT_FALSE(exists(support));
    EXPECT_TRUE(exists(nightly.path));
    EXPECT_TRUE(exists(nightlySupport));
}

TEST_F(AppStateUninstall, FindsInTheUsersDocumentFoldersStartUnticked) {
    systemFile("Applications/Obsidian.app/Contents/Info.plist");
    const std::string vault = homeFile("Documents/Obsidian Vault/Daily.md");
    const std::string export_ = homeFile("Desktop/obsidian export.pdf");
    homeFile("Library/Application Support/obsidian/obsidian.json");
    InstalledApp obsidian{Uuid::random(), "Obsidian", "md.obsidian",
                          harness.systemRoot + "/Applications/Obsidian.app", 1};
    state->setInstalledApps({obsidian});

    state->scanForAppFiles(obsidian);
    ASSERT_TRUE(waitUntil([&] { return !state->isScanningAppFiles(); }));
    const std::string support = harness.home + "/Library/Application Support/obsidian";
    // Finds in Documents and Desktop are listed but unticked; only the support folder and bundle
    // are ticked, so the user's documents stay on disk.
    EXPECT_EQ(state->discoveredFiles(),
              (std::vector<std::string>{harness.home + "/Desktop/obsidian export.pdf",
                                        harness.home + "/Documents/Obsidian Vault", support, obsidian.path}));
    EXPECT_EQ(state->selectedFiles(), (std::set<std::string>{support, obsidian.path}));
    removeAndWait();
    EXPECT_TRUE(exists(vault));
    EXPECT_TRUE(exists(export_));
    EXPECT_FALSE(exists(support));
}

TEST_F(AppStateUninstall, WhatHoldsAnotherUsersEntryStaysListedAndTheMessageSaysWhose) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const std::string support = harness.tree.folder("home/Library/Application Support/Zorblax");
    const std::string theirs = homeFile("Library/Application Support/Zorblax/team/z2-data");
    // The team folder and its file now belong to another user, so the support folder holds entries
    // of others.
    for (const std::string& path : {support + "/team", theirs})
        ASSERT_EQ(::lchown(path.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    // Refused by the Trash, and kept by the administrator pass after a permission failure.
    const std::string bundleFile = systemFile("Applications/Zorblax.app/Contents/MacOS/zorblax");
    harness.trash->failWith(bundleFile, EACCES);
    harness.cleaner->setAdministratorKeeps({{bundleFile, bundleFile}});
    found({support, bundleFile});

    removeAndWait();
    EXPECT_TRUE(exists(theirs));
    EXPECT_EQ(state->discoveredFiles(), (std::vector<std::string>{support, bundleFile}));
    // Both stay listed; the message counts 2 and names the first other-user entry, support's team
    // folder.
    EXPECT_EQ(state->removalError(),
              "Zelva Nexal kept 2 files in place: they hold files of other users, such as " + support +
                  "/team.");
    EXPECT_TRUE(state->lastFailedRemovalURLs().empty());
}

TEST_F(AppStateUninstall, FindsInEachDocumentFolderStartUntickedWhateverTheHome) {
    for (const std::string& home : {std::string("/home/ada"), std::string("/")}) {
        // For a home of "/" the base is empty, so paths start with one slash, e.g.
        // "/Documents/Zorblax".
        const std::string base = home == "/" ? "" : home;
        const std::set<std::string> documents{base + "/Documents/Zorblax", base + "/Desktop/zorblax.txt",
                                              base + "/Downloads/Zorblax.dmg"};
        const std::string cache = base + "/Library/Caches/com.acme.zorblax";
        test::AppStateHarness scripted;
        scripted.uninstall.home = home;
        // The scripted search answers at once with three document-folder finds and one cache.
        scripted.uninstall.appFileScanner = [&](const InstalledApp&, const std::vector<InstalledApp>&,
                                                const Locations&,
                                                std::function<void(std::set<std::string>)> completion) {
            auto found = documents;
            found.insert(cache);
            completion(found);
        };
        AppState& scriptedState = scripted.makeState();
        scriptedState.scanForAppFiles(
            {Uuid::random(), "Zorblax", "com.acme.zorblax", "/Applications/Zorblax.app", 1});
        ASSERT_TRUE(waitUntil([&] { return !scriptedState.isScanningAppFiles(); }));
        EXPECT_EQ(scriptedState.discoveredFiles().size(), 4u) << home;
        // Only the cache starts ticked, for both homes.
        EXPECT_EQ(scriptedState.selectedFiles(), std::set<std::string>{cache}) << home;
    }
}

TEST_F(AppStateUninstall, NeitherTheWorkingDirectoryNorTheProgramsFolderNorWhatHoldsThemIsMoved) {
    test::AppStateHarness placed;
    const std::string victim = placed.tree.folder("home/Library/Caches/ZorblaxVictim");
    const std::string program = placed.tree.folder("home/Library/Logs/Zorblax/bin");
    const std::string log = placed.tree.file("home/Library/Logs/Zorblax/zorblax.log", 1);
    const std::string other = placed.tree.file("home/Library/Caches/com.acme.zorblax/Cache.db", 1);
    // The running program reports a working directory inside victim and its own folder at program.
    placed.uninstall.runningProgram = {victim + "/sub", program};
    AppState& placedState = placed.makeState();
    placedState.setDiscoveredFiles({victim, placed.home + "/Library/Logs/Zorblax", log, other});
    placedState.setSelectedFiles({victim, placed.home + "/Library/Logs/Zorblax", log, other});

    placedState.removeSelectedFiles();
    // The same two rounds as waitForRemoval, drained for this test's own harness.
    for (int pass = 0; pass < 2; ++pass) {
        QThreadPool::globalInstance()->waitForDone();
        test::processQueuedWork();
    }
    EXPECT_TRUE(exists(victim));
    EXPECT_TRUE(exists(program));
    EXPECT_FALSE(exists(log)); // beside the program's folder: the user's to remove
    EXPECT_FALSE(exists(other));
    // Two refusals: victim, which holds the working directory, and Logs/Zorblax, which holds the
    // program's folder; log and other are removed.
    EXPECT_EQ(placedState.removalError(),
              "Refused to delete 2 protected item(s) (home credential directory or similar).");
}

TEST_F(AppStateUninstall, ALateAnswerForAnApplicationChosenEarlierIsDropped) {
    // The scripted search only keeps each completion, so the test decides when and in what order
    // searches answer.
    std::vector<std::function<void(std::set<std::string>)>> completions;
    test::AppStateHarness scripted;
    scripted.uninstall.appFileScanner = [&](const InstalledApp&, const std::vector<InstalledApp>&,
                                            const Locations&,
                                            std::function<void(std::set<std::string>)> completion) {
        completions.push_back(std::move(completion));
    };
    AppState& scriptedState = scripted.makeState();
    InstalledApp first{Uuid::random(), "First", "com.example.first", "/Applications/First.app", 1};
    InstalledApp second{Uuid::random(), "Second", "com.example.second", "/Applications/Second.app", 1};
    scriptedState.scanForAppFiles(first);
    scriptedState.scanForAppFiles(second);
    ASSERT_EQ(completions.size(), 2u);

    // The newer search answers first; its paths are stored sorted and all ticked.
    completions[1]({"/b/2", "/b/1"});
    test::processQueuedWork();
    // The older answer arrives afterwards and is dropped.
    completions[0]({"/a/1"});
    test::processQueuedWork();
    EXPECT_EQ(scriptedState.discoveredFiles(), (std::vector<std::string>{"/b/1", "/b/2"}));
    EXPECT_EQ(scriptedState.selectedFiles(), (std::set<std::string>{"/b/1", "/b/2"}));
    EXPECT_FALSE(scriptedState.isScanningAppFiles());

    // Answered in order, the earlier one does not end the newer search either.
    scriptedState.scanForAppFiles(first);
    scriptedState.scanForAppFiles(second);
    // The older search answers while the newer is still open: its answer is dropped, and searching
    // goes on until completions[3] answers.
    completions[2]({"/a/1"});
    test::processQueuedWork();
    EXPECT_TRUE(scriptedState.discoveredFiles().empty());
    EXPECT_TRUE(scriptedState.isScanningAppFiles());
    completions[3]({});
    test::processQueuedWork();
    EXPECT_FALSE(scriptedState.isScanningAppFiles());
}

} // namespace
} // namespace zn
