/*
 * Tests HomeTrash, which places the Trash under a home or an absolute data home. The tests cover
 * which paths count as its entries and how forgetRemovedEntry removes the ".trashinfo" record of
 * an entry gone from "files". That record is refused when the entry remains, when the record is a
 * link, a folder or another person's, or when it sits in a folder others may rename entries in.
 * The tests also cover isReachedWithoutLinks and isPrivateTo. OtherPeople, built from the caller's
 * uid and a description of people, decides who is another person, and tests that change owners run
 * only as root.
 */
#include "Platform/core/Removal/HomeTrash.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

// Uses lstat, so a link counts as present even when its target is missing.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

TEST(HomeTrash, LiesInTheDataHomeWhenThatIsAnAbsolutePath) {
    // Only an absolute value is taken: null, empty, relative and "~" forms all give no data home.
    EXPECT_EQ(dataHomeFromVariable(nullptr), std::nullopt);
    EXPECT_EQ(dataHomeFromVariable(""), std::nullopt);
    EXPECT_EQ(dataHomeFromVariable("relative/share"), std::nullopt);
    EXPECT_EQ(dataHomeFromVariable("~/share"), std::nullopt);
    EXPECT_EQ(dataHomeFromVariable("/srv/data"), "/srv/data");

    const HomeTrash usual("/home/u", std::nullopt);
    EXPECT_EQ(usual.folder(), "/home/u/.local/share/Trash");
    EXPECT_EQ(usual.filesFolder(), "/home/u/.local/share/Trash/files");
    EXPECT_EQ(usual.infoFolder(), "/home/u/.local/share/Trash/info");
    // The data home is tidied as text: "/srv//data/./x/../" becomes "/srv/data", then "/Trash" is
    // added.
    EXPECT_EQ(HomeTrash("/home/u", "/srv//data/./x/../").folder(), "/srv/data/Trash");

    // An entry is exactly one non-empty name directly under "files"; the folder itself, a trailing
    // slash, a nested path, a prefix-sharing sibling and "info" do not count.
    EXPECT_TRUE(usual.holdsEntry("/home/u/.local/share/Trash/files/a b"));
    EXPECT_FALSE(usual.holdsEntry("/home/u/.local/share/Trash/files"));
    EXPECT_FALSE(usual.holdsEntry("/home/u/.local/share/Trash/files/"));
    EXPECT_FALSE(usual.holdsEntry("/home/u/.local/share/Trash/files/a/b"));
    EXPECT_FALSE(usual.holdsEntry("/home/u/.local/share/Trash/filesX/a"));
    EXPECT_FALSE(usual.holdsEntry("/home/u/.local/share/Trash/info/a.trashinfo"));
}

TEST(HomeTrash, AnEntryThatIsGoneTakesOnlyItsOwnRegularRecordAlong) {
    test::FixtureTree tree;
    const OtherPeople caller(::getuid(), test::peopleWithTheRunnersGroup(false));
    const HomeTrash trash(tree.folder("home"), std::nullopt);
    const std::string info = trash.infoFolder() + "/";
    tree.file("home/.local/share/Trash/files/kept", 10);
    tree.textFile("home/.local/share/Trash/info/kept.trashinfo", "[Trash Info]\n");
    tree.textFile("home/.local/share/Trash/info/gone.trashinfo", "[Trash Info]\n");
    tree.textFile("home/.local/share/Trash/info/gone.trashinfo.trashinfo", "[Trash Info]\n");

    // The entry "kept" still exists in "files", so its record stays and the call gives EEXIST.
    EXPECT_EQ(trash.forgetRemovedEntry("kept", caller).error, EEXIST);
    EXPECT_TRUE(exists(info + "kept.trashinfo"));
    EXPECT_EQ(trash.forgetRemovedEntry("gone", caller).error, 0);
    EXPECT_FALSE(exists(info + "gone.trashinfo"));
    // Only the exact name plus ".trashinfo" goes; a longer name that merely starts with it stays.
    EXPECT_TRUE(exists(info + "gone.trashinfo.trashinfo"));
    // An entry with no record is no error.
    EXPECT_EQ(trash.forgetRemovedEntry("never-had-one", caller).error, 0);
    // Empty, ".", ".." and any name with a slash give EINVAL, so no name can reach outside "info";
    // kept.trashinfo is then checked as untouched.
    for (const char* name : {"", ".", "..", "../info/kept", "a/b"})
        EXPECT_EQ(trash.forgetRemovedEntry(name, caller).error, EINVAL) << name;
    EXPECT_TRUE(exists(info + "kept.trashinfo"));

    // A record that is a link or a folder stays, and so does what the link leads to.
    const std::string target = tree.textFile("outside/precious", "keep");
    tree.symlink("home/.local/share/Trash/info/linked.trashinfo", target);
    tree.file("home/.local/share/Trash/info/folder.trashinfo/inside", 1);
    // A link or folder named as a record gives EPERM and is left in place.
    EXPECT_EQ(trash.forgetRemovedEntry("linked", caller).error, EPERM);
    EXPECT_EQ(trash.forgetRemovedEntry("folder", caller).error, EPERM);
    EXPECT_TRUE(exists(info + "linked.trashinfo"));
    EXPECT_TRUE(exists(target));
    EXPECT_TRUE(exists(info + "folder.trashinfo/inside"));
}

// A record goes with the checks its entry had: never one of another person's, nor one in a folder another
// person may rename entries in, whether that "info" folder is shared or the caller's own.
TEST(HomeTrash, TheRecordOfAGoneEntryStaysWhereItIsAnotherPersonsOrInAFolderTheyMayChange) {
    // Giving the record to another owner needs lchown, which needs root.
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    test::FixtureTree tree;
    const HomeTrash trash(tree.folder("home"), std::nullopt);
    const std::string info = tree.folder("home/.local/share/Trash/info");
    tree.folder("home/.local/share/Trash/files");
    const OtherPeople caller(::getuid(), test::kPeople);
    const std::string theirs = tree.textFile("home/.local/share/Trash/info/theirs.trashinfo", "[Trash Info]\n");
    ASSERT_EQ(::lchown(theirs.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    // The record of another person stays with belongsToAnotherUser whether "info" is private
    // (0700) or shared with the sticky bit (01777).
    for (const mode_t mode : {0700, 01777}) {
        test::ScopedMode infoMode(info, mode);
        const auto removal = trash.forgetRemovedEntry("theirs", caller);
        EXPECT_EQ(removal.error, EPERM) << mode;
        EXPECT_EQ(removal.kept, (KeptEntry{theirs, KeptBecause::belongsToAnotherUser})) << mode;
        EXPECT_TRUE(exists(theirs)) << mode;
    }
    // The caller's own record, in an "info" others may rename entries in: the name may now be anyone's.
    const std::string mine = tree.textFile("home/.local/share/Trash/info/mine.trashinfo", "[Trash Info]\n");
    {
        test::ScopedMode shared(info, 0777);
        // Only inside this block is "info" world-writable without the sticky bit, so even the
        // caller's own record stays, and kept also names the folder that caused it.
        EXPECT_EQ(trash.forgetRemovedEntry("mine", caller).kept,
                  (KeptEntry{mine, KeptBecause::inFolderOfOtherUsers, info}));
        EXPECT_TRUE(exists(mine));
    }
    // In the caller's own Trash, the caller's record of a gone entry goes.
    EXPECT_EQ(trash.forgetRemovedEntry("mine", caller).error, 0);
    EXPECT_FALSE(exists(mine));
}

TEST(HomeTrash, ATrashBehindALinkIsNeverReachedThrough) {
    test::FixtureTree tree;
    const OtherPeople caller(::getuid(), test::peopleWithTheRunnersGroup(false));
    tree.textFile("outside/Trash/info/x.trashinfo", "[Trash Info]\n");
    tree.folder("outside/Trash/files");
    // Here the data home is given as "outside" itself; its real folders are reached without links.
    EXPECT_TRUE(HomeTrash(tree.path("outside"), std::string(tree.path("outside"))).isReachedWithoutLinks());

    tree.symlink("linked-share/.local/share", tree.path("outside"));
    tree.symlink("linked-trash/.local/share/Trash", tree.path("outside/Trash"));
    // In both homes a link stands on the way to the Trash, so the check fails and forgetting fails
    // without touching the record behind the link.
    for (const char* home : {"linked-share", "linked-trash"}) {
        const HomeTrash trash(tree.path(home), std::nullopt);
        EXPECT_FALSE(trash.isReachedWithoutLinks()) << home;
        EXPECT_NE(trash.forgetRemovedEntry("x", caller).error, 0) << home;
        EXPECT_TRUE(exists(tree.path("outside/Trash/info/x.trashinfo"))) << home;
    }
    tree.folder("linked-files/.local/share/Trash/info");
    tree.symlink("linked-files/.local/share/Trash/files", tree.path("outside/Trash/files"));
    // A "files" folder that is a link also fails the check.
    EXPECT_FALSE(HomeTrash(tree.path("linked-files"), std::nullopt).isReachedWithoutLinks());
    // Records in an "info" folder that leads elsewhere stay there.
    tree.folder("linked-info/.local/share/Trash/files");
    tree.symlink("linked-info/.local/share/Trash/info", tree.path("outside/Trash/info"));
    EXPECT_NE(HomeTrash(tree.path("linked-info"), std::nullopt).forgetRemovedEntry("x", caller).error, 0);
    EXPECT_TRUE(exists(tree.path("outside/Trash/info/x.trashinfo")));
    // A Trash not yet made counts as reached without links.
    EXPECT_TRUE(HomeTrash(tree.folder("plain"), std::nullopt).isReachedWithoutLinks()); // not made yet
}

TEST(HomeTrash, IsPrivateOnlyWhenNoOtherPersonMayChangeItsFolders) {
    test::FixtureTree tree;
    const HomeTrash trash(tree.folder("home"), std::nullopt);
    const OtherPeople user(::getuid(), test::peopleWithTheRunnersGroup(false));
    const OtherPeople sharingItsGroup(::getuid(), test::peopleWithTheRunnersGroup(true));
    // A Trash that does not exist is not private.
    EXPECT_FALSE(trash.isPrivateTo(user)); // not there
    tree.folder("home/.local/share/Trash");
    ASSERT_EQ(::chmod(trash.folder().c_str(), 0700), 0);
    // With only the Trash folder at 0700, the call already answers true.
    EXPECT_TRUE(trash.isPrivateTo(user)); // its folders are made as they are needed
    // A caller with another uid, who does not own the folders, gets false.
    EXPECT_FALSE(trash.isPrivateTo(OtherPeople(::getuid() + 1, test::kUsualPeople)));
    tree.folder("home/.local/share/Trash/files");
    tree.folder("home/.local/share/Trash/info");
    EXPECT_TRUE(trash.isPrivateTo(user));
    for (const std::string& folder : {trash.folder(), trash.filesFolder(), trash.infoFolder()}) {
        // World-writable modes 0777 and 0702 on any of the three folders make it not private.
        for (const mode_t mode : {0777, 0702}) {
            test::ScopedMode shared(folder, mode);
            EXPECT_FALSE(trash.isPrivateTo(user)) << folder << " " << mode;
        }
        // Made under the mask 002: the group's write bit lets in nobody but the user.
        test::ScopedMode groupWritable(folder, 02770);
        // Group write with the setgid bit is private only when no other person shares the runner's
        // group.
        EXPECT_TRUE(trash.isPrivateTo(user)) << folder;
        EXPECT_FALSE(trash.isPrivateTo(sharingItsGroup)) << folder;
    }
    std::filesystem::remove(trash.infoFolder());
    tree.symlink("home/.local/share/Trash/info", tree.folder("elsewhere"));
    // An "info" that is a link makes the Trash not private, even though the folder it leads to is
    // the runner's.
    EXPECT_FALSE(trash.isPrivateTo(user));
}

} // namespace
} // namespace zn
