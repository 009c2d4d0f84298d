/*
 * Tests of cleaning the Trash category. Each removed entry under Trash/files takes its
 * Trash/info/<name>.trashinfo record with it. The engine refuses entries outside the allowed
 * Trash, behind links, or in a Trash folder that others own or may change. Each test lays out a
 * fixture tree and builds an engine through engineFor. The tests then check the CleaningResult
 * counts and errors, what is left on disk, and which lines reached the shared log. The fixture's
 * LogCapture is built with the fixture, so only entries written during the test are seen.
 */
#include "Services/CleaningEngine.h"
#include "Services/CleaningEngineTestSupport.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zn {
namespace {

using test::exists;
using test::itemAt;

// The desktop's home Trash of a fixture home, emptied through the Trash category.
class CleaningTheTrash : public ::testing::Test {
protected:
    // A callingUser other than the real uid makes the engine treat the data home as another
    // user's. Every engine a test builds shares the one recording runner, so its command list
    // spans them all.
    CleaningEngine engineFor(const std::string& home, std::optional<std::string> dataHome = std::nullopt,
                             uid_t callingUser = ::getuid()) {
        CleaningEngineOptions options;
        options.callingUser = callingUser;
        options.adminRunner = runner;
        options.temporaryDirectory = tree.folder("tmp");
        options.systemFolders = test::fixtureCleaningFolders(tree);
        options.dataHome = std::move(dataHome);
        return CleaningEngine(home, options);
    }
    // A trashed entry of `size` bytes with its record, in the Trash folder `trash` of the tree.
    std::string trashed(const std::string& trash, const std::string& name) {
        // The record is written before the entry. For name "x", the files are info/x.trashinfo and
        // files/x. The returned full path of the entry is what tests pass to trashItem.
        tree.textFile(trash + "/info/" + name + ".trashinfo", "[Trash Info]\nPath=/x\n");
        return tree.file(trash + "/files/" + name, 2000);
    }
    CleanableItem trashItem(const std::string& path) {
        // 2000 bytes, matching the size of the entries that trashed writes.
        return itemAt(path, 2000, CleaningCategory::trashBins);
    }

    test::FixtureTree tree;
    std::string home = tree.folder("home");
    std::shared_ptr<test::RecordingAdminRunner> runner = std::make_shared<test::RecordingAdminRunner>();
    // Fixture members are built in declaration order, so the capture starts before each test body
    // writes anything.
    test::LogCapture log;
};

TEST_F(CleaningTheTrash, AnEntryGoesWithItsRecord) {
    const std::string trash = "home/.local/share/Trash";
    const std::string file = trashed(trash, "report.pdf");
    trashed(trash, "report"); // not cleaned: it stays, record and all
    const std::string folder = tree.path(trash + "/files/Old Project");
    tree.file(trash + "/files/Old Project/src/main.c", 2000);
    tree.textFile(trash + "/info/Old Project.trashinfo", "[Trash Info]\n");
    const std::string unrecorded = tree.file(trash + "/files/no record", 2000);
    // A record whose entry is gone already goes when that entry is cleaned.
    tree.textFile(trash + "/info/vanished.trashinfo", "[Trash Info]\n");
    const std::string vanished = tree.path(trash + "/files/vanished");
    CleaningEngine engine = engineFor(home);

    // The four items are a plain file, a folder with contents, an entry without a record, and a
    // record whose entry does not exist.
    CleaningResult result = engine.cleanItems(
        {trashItem(file), trashItem(folder), trashItem(unrecorded), trashItem(vanished)}, nullptr);
    EXPECT_TRUE(result.errors.empty());
    // The 3 are report.pdf, Old Project and "no record". The vanished entry has nothing to delete
    // and raises no error.
    EXPECT_EQ(result.deletedCount, 3);
    for (const char* name : {"report.pdf", "Old Project", "no record", "vanished"}) {
        EXPECT_FALSE(exists(tree.path(trash + "/files/" + name))) << name;
        EXPECT_FALSE(exists(tree.path(trash + "/info/" + name + ".trashinfo"))) << name;
    }
    // The record is matched by the entry's exact name plus ".trashinfo", not by a shared prefix:
    // report.trashinfo survives the removal of report.pdf.
    EXPECT_TRUE(exists(tree.path(trash + "/files/report")));
    EXPECT_TRUE(exists(tree.path(trash + "/info/report.trashinfo")));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CleaningTheTrash, TheRecordOfAGoneEntryGoesOnlyWhereItIsTheCallersOwn) {
    // Changing a file's owner needs root.
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const std::string trash = "home/.local/share/Trash";
    const std::string theirs = tree.textFile(trash + "/info/theirs.trashinfo", "[Trash Info]\n");
    // Only the record "theirs" is owned by kOtherPerson. Its entry, like that of "mine", was never
    // created.
    ASSERT_EQ(::lchown(theirs.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    tree.textFile(trash + "/info/mine.trashinfo", "[Trash Info]\n");
    tree.folder(trash + "/files");

    const CleaningResult result = engineFor(home).cleanItems(
        {trashItem(tree.path(trash + "/files/theirs")), trashItem(tree.path(trash + "/files/mine"))},
        nullptr);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_TRUE(exists(theirs));
    EXPECT_FALSE(exists(tree.path(trash + "/info/mine.trashinfo")));
    // One line for the kept record and none for the removed one. The refusal is only logged, not
    // reported as an error.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].message.find("belongs to another user"), std::string::npos);
}

TEST_F(CleaningTheTrash, AnEntryRemovedAsAdministratorGoesWithItsRecord) {
    const std::string removed = trashed("home/.local/share/Trash", "protected");
    const std::string survivor = trashed("home/.local/share/Trash", "stubborn");
    // The command removes only one entry, so after the run one entry is gone and one is still on
    // disk.
    runner->onRun = [&](const AdminCommand&) {
        std::filesystem::remove(removed);
        return AdminRunOutcome{AdminRunOutcome::Status::succeeded, {}};
    };
    CleaningResult result =
        engineFor(home).cleanWithAdminPrivileges({trashItem(removed), trashItem(survivor)});
    // The record follows only the entry that the command actually removed.
    EXPECT_EQ(result.deletedCount, 1);
    EXPECT_FALSE(exists(tree.path("home/.local/share/Trash/info/protected.trashinfo")));
    EXPECT_TRUE(exists(tree.path("home/.local/share/Trash/info/stubborn.trashinfo")));
}

TEST_F(CleaningTheTrash, OnlyTheDataHomesTrashIsAnAllowedPlace) {
    const std::string inData = trashed("data/Trash", "a.bin");
    const std::string inHome = trashed("home/.local/share/Trash", "b.bin");
    const std::string oldPlace = tree.file("home/.Trash/c.bin", 2000);
    // With a data home, only dataHome/Trash/files/<entry> passes. The files folder itself, a
    // record, the home's own .local/share/Trash and ~/.Trash are refused.
    CleaningEngine engine = engineFor(home, tree.path("data"));
    EXPECT_TRUE(engine.isSafeToDelete(inData));
    EXPECT_FALSE(engine.isSafeToDelete(tree.path("data/Trash/files")));
    EXPECT_FALSE(engine.isSafeToDelete(tree.path("data/Trash/info/a.bin.trashinfo")));
    EXPECT_FALSE(engine.isSafeToDelete(inHome));
    EXPECT_FALSE(engine.isSafeToDelete(oldPlace));

    CleaningResult result = engine.cleanItems(
        {trashItem(inData), trashItem(inHome), trashItem(oldPlace), trashItem(tree.path("data/Trash/files"))},
        nullptr);
    // One entry is deleted and the three refused items each give an error. All three stay on disk,
    // records included.
    EXPECT_EQ(result.deletedCount, 1);
    EXPECT_EQ(result.errors.size(), 3u);
    EXPECT_FALSE(exists(inData));
    EXPECT_FALSE(exists(tree.path("data/Trash/info/a.bin.trashinfo")));
    EXPECT_TRUE(exists(inHome));
    EXPECT_TRUE(exists(tree.path("home/.local/share/Trash/info/b.bin.trashinfo")));
    EXPECT_TRUE(exists(oldPlace));
    EXPECT_TRUE(exists(tree.path("data/Trash/files")));
}

TEST_F(CleaningTheTrash, ATrashBehindALinkIsRefused) {
    const std::string outside = trashed("outside/share/Trash", "precious.bin");
    // Each link replaces a different level of the path (.local, share, Trash, files) with a way
    // into "outside". The forged path then reads like a home Trash as text but resolves outside
    // it.
    tree.symlink("linked-local/.local", tree.path("outside"));
    tree.symlink("linked-share/.local/share", tree.path("outside/share"));
    tree.symlink("linked-trash/.local/share/Trash", tree.path("outside/share/Trash"));
    tree.symlink("linked-files/.local/share/Trash/files", tree.path("outside/share/Trash/files"));
    for (const char* linked : {"linked-local", "linked-share", "linked-trash", "linked-files"}) {
        const std::string forged = tree.path(std::string(linked) + "/.local/share/Trash/files/precious.bin");
        // The engine's home is the linked folder itself.
        CleaningResult result = engineFor(tree.path(linked)).cleanItems({trashItem(forged)}, nullptr);
        EXPECT_EQ(result.deletedCount, 0) << linked;
        EXPECT_EQ(result.errors.size(), 1u) << linked;
        EXPECT_TRUE(exists(outside)) << linked;
        EXPECT_TRUE(exists(tree.path("outside/share/Trash/info/precious.bin.trashinfo"))) << linked;
    }
    // A data home through a link, too.
    tree.symlink("linked-data", tree.path("outside/share"));
    CleaningResult result =
        engineFor(home, tree.path("linked-data"))
            .cleanItems({trashItem(tree.path("linked-data/Trash/files/precious.bin"))}, nullptr);
    EXPECT_EQ(result.deletedCount, 0);
    EXPECT_TRUE(exists(outside));
}

TEST_F(CleaningTheTrash, ATrashThatIsNotTheUsersAloneIsNeverEmptied) {
    // A data home of another user's, or a Trash that others may change: its entries need not be the user's,
    // and the administrator pass could remove anyone's.
    const std::string entry = trashed("data/Trash", "theirs.bin");
    // Both the ordinary clean and the admin pass must leave the entry. The runner is never called.
    auto expectKept = [&](CleaningEngine engine, const std::string& why) {
        const CleaningResult result = engine.cleanItems({trashItem(entry)}, nullptr);
        EXPECT_EQ(result.deletedCount, 0) << why;
        ASSERT_EQ(result.errors.size(), 1u) << why;
        // The message names the Trash as shared.
        EXPECT_NE(result.errors[0].find(" lies in the Trash folder "), std::string::npos) << result.errors[0];
        EXPECT_TRUE(result.errors[0].ends_with("/data/Trash, which is shared with other users"))
            << result.errors[0];
        EXPECT_TRUE(engine.cleanWithAdminPrivileges({trashItem(entry)}).deletedPaths.empty()) << why;
        EXPECT_TRUE(runner->commands.empty()) << why;
        EXPECT_TRUE(exists(entry)) << why;
        EXPECT_TRUE(exists(tree.path("data/Trash/info/theirs.bin.trashinfo"))) << why;
    };
    // A calling user one above the real uid makes the data home another user's.
    expectKept(engineFor(home, tree.path("data"), ::getuid() + 1), "another user's");
    for (const char* folder : {"data/Trash", "data/Trash/files", "data/Trash/info"}) {
        // Each of the three folders becomes world-writable in turn. The final clean deleting 1
        // shows that each mode was back once its ScopedMode ended.
        test::ScopedMode shared(tree.path(folder), 0777);
        expectKept(engineFor(home, tree.path("data")), folder);
    }
    EXPECT_EQ(engineFor(home, tree.path("data")).cleanItems({trashItem(entry)}, nullptr).deletedCount, 1);
}

TEST_F(CleaningTheTrash, ARecordThatIsALinkOrAFolderStays) {
    const std::string trash = "home/.local/share/Trash";
    const std::string target = tree.textFile("outside/precious", "keep");
    const std::string linkedEntry = tree.file(trash + "/files/linked", 2000);
    // One record is a symlink to a file outside the Trash, and another record is a folder.
    tree.symlink(trash + "/info/linked.trashinfo", target);
    const std::string folderEntry = tree.file(trash + "/files/folder", 2000);
    tree.file(trash + "/info/folder.trashinfo/inside", 1);

    CleaningResult result =
        engineFor(home).cleanItems({trashItem(linkedEntry), trashItem(folderEntry)}, nullptr);
    // Both entries still go, without errors. Only their odd records stay, and the link's target is
    // untouched.
    EXPECT_EQ(result.deletedCount, 2);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_TRUE(exists(tree.path(trash + "/info/linked.trashinfo")));
    EXPECT_TRUE(exists(target));
    EXPECT_TRUE(exists(tree.path(trash + "/info/folder.trashinfo/inside")));
    EXPECT_EQ(log.lines().size(), 2u); // each record that stayed is logged
}

} // namespace
} // namespace zn
