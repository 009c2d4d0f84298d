/*
 * Tests SafeRemoval::removeItem against a scratch tree made by FixtureTree. A
 * ScriptedFileOperations object, looked up by entry name, injects errno failures, foreign devices,
 * mount ids, owners, marks and hooks that change the tree mid-walk. Each test builds files,
 * scripts the operations, calls removeItem with a Scope and optional RemovalLimits, then checks
 * the RemovalResult's errno, description and lists against what is left on disk. Paths are
 * resolved with resolvingSymlinksInPath before the call, since anything not in final form is
 * refused. Tests that need root or dropped privileges skip or drop them themselves.
 */
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Removal/SafeRemoval.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"
#include "support/ScopedBindMount.h"
#include "support/ScriptedFileOperations.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zn {
namespace {

// Uses lstat, so a symbolic link counts as present by itself, whether or not its target exists.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

using Scope = SafeRemoval::Scope;

// Each test gets a fresh tree, operations object and removal. Scripting the operations after
// construction still takes effect, because the removal holds the same shared object.
class SafeRemovalTest : public ::testing::Test {
protected:
    // Paths handed to the removal are fully resolved, as the engine hands them.
    std::string at(const std::string& relative) { return resolvingSymlinksInPath(tree.path(relative)); }
    // Checks the unresolved fixture path with lstat, while at() resolves links first.
    bool left(const std::string& relative) { return exists(tree.path(relative)); }

    test::FixtureTree tree;
    std::shared_ptr<test::ScriptedFileOperations> operations =
        std::make_shared<test::ScriptedFileOperations>();
    // Declared after operations, so it is built from the already made shared pointer; declaring it
    // first would hand it a null pointer.
    SafeRemoval removal{operations};
};

TEST_F(SafeRemovalTest, RemovesFilesAndWholeTreesWithLinksAsLinks) {
    tree.file("outside/kept.txt", 5);
    tree.file("outside/folder/inner.txt", 5);
    tree.file("cache/app/data.bin", 100);
    tree.file("cache/app/a/b/c/deep.txt", 1);
    // Links into the kept folder, to a kept file and to nothing. Only the links may go with
    // cache/app, which the checks on outside/ confirm.
    tree.symlink("cache/app/to-folder", tree.path("outside/folder"));
    tree.symlink("cache/app/a/to-file", tree.path("outside/kept.txt"));
    tree.symlink("cache/app/dangling", tree.path("nowhere"));
    tree.file("cache/single.log", 3);

    // A plain file goes with the wholeItem scope too.
    EXPECT_TRUE(removal.removeItem(at("cache/single.log"), Scope::wholeItem).succeeded());
    EXPECT_FALSE(exists(tree.path("cache/single.log")));

    EXPECT_TRUE(removal.removeItem(at("cache/app"), Scope::wholeItem).succeeded());
    EXPECT_FALSE(exists(tree.path("cache/app")));
    EXPECT_TRUE(exists(tree.path("outside/kept.txt")));
    EXPECT_TRUE(exists(tree.path("outside/folder/inner.txt")));
    // Only the named item goes; its parent stays.
    EXPECT_TRUE(exists(tree.path("cache")));
}

// Builds deep/d/d/... with 200 levels of "d" under "deep", so the leaf sits 202 entries below the
// fixture root.
TEST_F(SafeRemovalTest, DeepTreesNeedNoRecursion) {
    std::string relative = "deep";
    for (int level = 0; level < 200; ++level)
        relative += "/d";
    tree.file(relative + "/leaf", 1);
    EXPECT_TRUE(removal.removeItem(at("deep"), Scope::wholeItem).succeeded());
    EXPECT_FALSE(exists(tree.path("deep")));
}

// Every input must give EINVAL and leave the file: the root, an empty path, a relative path, "..",
// ".", a doubled slash, a trailing slash and an embedded NUL.
TEST_F(SafeRemovalTest, RefusesPathsThatAreNotInFinalForm) {
    tree.file("a/b/file", 1);
    const std::string base = at("a");
    for (const std::string& path : {std::string("/"), std::string(""), std::string("a/b/file"),
                                    base + "/b/../b/file", base + "/./b/file", base + "//b/file",
                                    base + "/b/file/", base + "/b/file" + std::string(1, '\0') + "x"}) {
        RemovalResult result = removal.removeItem(path, Scope::wholeItem);
        EXPECT_EQ(result.errorNumber, EINVAL) << path;
    }
    EXPECT_TRUE(exists(tree.path("a/b/file")));
}

// Only the fixture root is resolved, so the path runs through the link "swapped" to real/folder.
// The removal must refuse it with ELOOP and leave the target's file.
TEST_F(SafeRemovalTest, NeverWalksThroughALinkOnThePath) {
    tree.file("real/folder/file", 1);
    tree.symlink("swapped", tree.path("real/folder"));
    // As if "swapped" had been a folder when the path was checked and a link when it is removed.
    RemovalResult result =
        removal.removeItem(resolvingSymlinksInPath(tree.root()) + "/swapped/file", Scope::wholeItem);
    EXPECT_EQ(result.errorNumber, ELOOP);
    EXPECT_EQ(result.description, "A folder on its path is a symbolic link");
    EXPECT_TRUE(exists(tree.path("real/folder/file")));
}

// regularFileOnly refuses a folder and a symbolic link with EINVAL and still removes a regular
// file.
TEST_F(SafeRemovalTest, RegularFileScopeRemovesOnlyRegularFiles) {
    tree.file("docs/thesis/chapter.txt", 10);
    tree.symlink("downloads/link", tree.path("docs/thesis"));
    tree.file("downloads/movie.mov", 10);

    // The folder and its contents stay after the refusal, as the checks further down confirm.
    RemovalResult folder = removal.removeItem(at("docs/thesis"), Scope::regularFileOnly);
    EXPECT_EQ(folder.errorNumber, EINVAL);
    EXPECT_EQ(folder.description, "It is not a regular file");
    RemovalResult link =
        removal.removeItem(resolvingSymlinksInPath(tree.path("downloads")) + "/link", Scope::regularFileOnly);
    EXPECT_EQ(link.errorNumber, EINVAL);
    EXPECT_TRUE(exists(tree.path("docs/thesis/chapter.txt")));
    EXPECT_TRUE(exists(tree.path("downloads/link")));

    EXPECT_TRUE(removal.removeItem(at("downloads/movie.mov"), Scope::regularFileOnly).succeeded());
    EXPECT_FALSE(exists(tree.path("downloads/movie.mov")));
}

// The scripted errno reaches errorNumber unchanged. EACCES comes from removing a file inside the
// item, EPERM from opening the item folder itself.
TEST_F(SafeRemovalTest, PermissionFailuresKeepTheirErrno) {
    tree.file("cache/app/locked.db", 1);
    tree.file("cache/owned/file", 1);
    // Failures are keyed by entry name, not by path.
    operations->removeFailures["locked.db"] = EACCES;
    operations->openFailures["owned"] = EPERM;

    EXPECT_EQ(removal.removeItem(at("cache/app"), Scope::wholeItem).errorNumber, EACCES);
    EXPECT_TRUE(exists(tree.path("cache/app/locked.db")));
    EXPECT_EQ(removal.removeItem(at("cache/owned"), Scope::wholeItem).errorNumber, EPERM);
    EXPECT_TRUE(exists(tree.path("cache/owned/file")));
}

TEST_F(SafeRemovalTest, NeverEntersAnotherMountedFileSystem) {
    tree.file("cache/app/mnt/other-fs-file", 1);
    tree.file("cache/app/bind/bound-file", 1);
    tree.file("cache/volume/file", 1);
    // "mnt" is made to report a device other than the tree's, while "bind" is only flagged as a
    // mount root. Either one stops the walk with EXDEV.
    operations->foreignDevices["mnt"] = makedev(250, 7);
    operations->mountRoots.insert("bind");

    RemovalResult crossing = removal.removeItem(at("cache/app"), Scope::wholeItem);
    EXPECT_EQ(crossing.errorNumber, EXDEV);
    // Neither mount's contents are touched, even though other entries of cache/app might have been
    // reachable.
    EXPECT_EQ(crossing.description, "It holds another mounted file system, which is left untouched");
    EXPECT_TRUE(exists(tree.path("cache/app/mnt/other-fs-file")));
    EXPECT_TRUE(exists(tree.path("cache/app/bind/bound-file")));

    // The item itself being a mount root is refused the same way.
    operations->mountRoots.insert("volume");
    RemovalResult mountPoint = removal.removeItem(at("cache/volume"), Scope::wholeItem);
    EXPECT_EQ(mountPoint.errorNumber, EXDEV);
    EXPECT_TRUE(exists(tree.path("cache/volume/file")));
}

// Same device but a different mount id must still count as another mount, both inside the item and
// for the item itself.
TEST_F(SafeRemovalTest, AnotherMountOfTheSameDeviceIsToldByItsMountId) {
    tree.file("cache/app/bound/file", 1);
    tree.file("cache/volume/file", 1);
    // A bind mount of the same file system: same device, different mount, and not always flagged as a root.
    operations->foreignMountIds["bound"] = 987654321;
    EXPECT_EQ(removal.removeItem(at("cache/app"), Scope::wholeItem).errorNumber, EXDEV);
    EXPECT_TRUE(exists(tree.path("cache/app/bound/file")));
    operations->foreignMountIds["volume"] = 987654321;
    EXPECT_EQ(removal.removeItem(at("cache/volume"), Scope::wholeItem).errorNumber, EXDEV);
    EXPECT_TRUE(exists(tree.path("cache/volume/file")));
}

// With allowedPlace set, every folder between the place and the item, and the item itself, must
// lie on the place's mount.
TEST_F(SafeRemovalTest, BelowTheAllowedPlaceEveryFolderOnTheWayAndTheItemKeepToItsMount) {
    tree.file("cache/bound/a", 1);
    tree.file("cache/bound/sub/file", 1);
    tree.file("cache/own", 1);
    const std::string place = at("cache");
    // Another mount of the same device on the way: not the item, so only the walk can see it.
    operations->foreignMountIds["bound"] = 987654321;
    // "bound" sits between the place and each item, so only the walk down from the place can see
    // it. Each item is refused with the path-level description.
    for (const char* relative : {"cache/bound/a", "cache/bound/sub", "cache/bound/sub/file"}) {
        RemovalResult refused = removal.removeItem(at(relative), Scope::wholeItem, {.allowedPlace = place});
        EXPECT_EQ(refused.errorNumber, EXDEV) << relative;
        EXPECT_EQ(refused.description, "A folder on its path lies on another mount, which is left untouched");
        EXPECT_TRUE(exists(tree.path(relative))) << relative;
    }
    // An item that is itself a mount (a file can be bind-mounted too).
    operations->mountRoots.insert("own");
    RemovalResult mounted = removal.removeItem(at("cache/own"), Scope::wholeItem, {.allowedPlace = place});
    EXPECT_EQ(mounted.errorNumber, EXDEV);
    EXPECT_EQ(mounted.description, "It lies on another mount, which is left untouched");
    EXPECT_TRUE(exists(tree.path("cache/own")));
    // The place must hold the path, and above it any mount will do.
    operations->mountRoots.clear();
    EXPECT_EQ(removal.removeItem(at("cache/own"), Scope::wholeItem, {.allowedPlace = at("cache/bound")})
                  .errorNumber,
              EINVAL);
    EXPECT_EQ(
        removal.removeItem(at("cache/own"), Scope::wholeItem, {.allowedPlace = place + "/"}).errorNumber,
        EINVAL);
    tree.file("cache/app/data", 1);
    // Replaces the whole map, dropping "bound". A foreign mount id on "cache", above the allowed
    // cache/app, does not stop the removal.
    operations->foreignMountIds = {{"cache", 987654321}};
    EXPECT_TRUE(removal.removeItem(at("cache/app/data"), Scope::wholeItem, {.allowedPlace = at("cache/app")})
                    .succeeded());
    EXPECT_FALSE(exists(tree.path("cache/app/data")));
}

// Uses a real bind mount of elsewhere on cache/bm and skips without the privilege to make one. Any
// other setup error fails the test.
TEST_F(SafeRemovalTest, ABindMountBelowTheAllowedPlaceIsNeverCrossed) {
    tree.file("elsewhere/a", 1);
    tree.file("elsewhere/sub/file", 1);
    tree.file("cache/own", 1);
    tree.folder("cache/bm");
    test::ScopedBindMount bind(tree.path("elsewhere"), tree.path("cache/bm"));
    if (bind.error() == EPERM)
        GTEST_SKIP() << test::kNeedsRootToBindMount;
    ASSERT_EQ(bind.error(), 0);

    const std::string place = at("cache");
    // cache/bm is included: the mount point itself is refused as well as everything below it.
    for (const char* relative : {"cache/bm/a", "cache/bm/sub", "cache/bm/sub/file", "cache/bm"})
        EXPECT_EQ(removal.removeItem(at(relative), Scope::wholeItem, {.allowedPlace = place}).errorNumber,
                  EXDEV)
            << relative;
    EXPECT_TRUE(exists(tree.path("elsewhere/a")));
    EXPECT_TRUE(exists(tree.path("elsewhere/sub/file")));
    EXPECT_TRUE(removal.removeItem(at("cache/own"), Scope::wholeItem, {.allowedPlace = place}).succeeded());
    EXPECT_FALSE(exists(tree.path("cache/own")));

    // A place that is a mount of its own: everything inside it lies on that mount.
    EXPECT_TRUE(removal.removeItem(at("cache/bm/sub"), Scope::wholeItem, {.allowedPlace = at("cache/bm")})
                    .succeeded());
    EXPECT_FALSE(exists(tree.path("elsewhere/sub")));
}

// RemovalLimits takes the required owner as its first field. The uid getuid() + 1 differs from the
// caller's, so both the file and the folder are refused with EPERM before anything goes.
TEST_F(SafeRemovalTest, ARequiredOwnerIsCheckedOnTheEntryItself) {
    const std::string mine = tree.file("shared/mine", 1);
    const std::string folder = tree.file("shared/folder/inside", 1);
    const uid_t someoneElse = ::getuid() + 1;
    for (const char* relative : {"shared/mine", "shared/folder"}) {
        RemovalResult refused = removal.removeItem(at(relative), Scope::wholeItem, {someoneElse});
        EXPECT_EQ(refused.errorNumber, EPERM) << relative;
        EXPECT_EQ(refused.description, "It belongs to another user");
    }
    EXPECT_TRUE(exists(mine));
    EXPECT_TRUE(exists(folder));
    EXPECT_TRUE(removal.removeItem(at("shared/mine"), Scope::wholeItem, {::getuid()}).succeeded());
    EXPECT_FALSE(exists(mine));
}

// Owners come from the scripted status call by name, so no chown is needed. One foreign entry lies
// three levels down, one directly inside; both items are refused whole.
TEST_F(SafeRemovalTest, ARequiredOwnerIsCheckedOnEveryEntryInside) {
    // Another user's entry at any depth (as the status call reports its owner) stops the removal first.
    const std::string deep = tree.file("shared/mine/sub/theirs/data", 1);
    const std::string loose = tree.file("shared/also-mine/theirs.txt", 1);
    // Both files still exist afterwards, so the check happens before any entry goes.
    operations->foreignOwners = {{"theirs", ::getuid() + 1}, {"theirs.txt", ::getuid() + 1}};
    for (const char* relative : {"shared/mine", "shared/also-mine"}) {
        RemovalResult refused = removal.removeItem(at(relative), Scope::wholeItem, {::getuid()});
        EXPECT_EQ(refused.errorNumber, EPERM) << relative;
        EXPECT_EQ(refused.description, "It holds an entry of another user");
    }
    EXPECT_TRUE(exists(deep));
    EXPECT_TRUE(exists(loose));
    // Without an owner to keep to, the same folder goes whole.
    EXPECT_TRUE(removal.removeItem(at("shared/mine"), Scope::wholeItem).succeeded());
    EXPECT_FALSE(exists(tree.path("shared/mine")));
}

// keepEntriesOf keeps other people's entries in place and removes the rest, instead of refusing
// the whole item.
TEST_F(SafeRemovalTest, EntriesOfOtherPeopleStayWithTheFoldersHoldingThemAndTheRestGoes) {
    tree.file("cache/app/a/b/theirs/data", 1);
    tree.file("cache/app/a/b/mine.txt", 1);
    tree.file("cache/app/a/sibling/x", 1);
    tree.file("cache/app/service.pid", 1);
    tree.file("cache/app/their-note", 1);
    tree.file("cache/lone", 1);
    // A person's entries (as the status call reports their owner), and a service account's, which is none.
    operations->foreignOwners = {{"theirs", test::kOtherPerson},
                                 {"their-note", test::kOtherPerson},
                                 {"lone", test::kOtherPerson},
                                 {"service.pid", test::kSystemAccount}};
    const RemovalLimits keeping{.keepEntriesOf = OtherPeople(::getuid(), test::kUsualPeople)};

    const RemovalResult folder = removal.removeItem(at("cache/app"), Scope::wholeItem, keeping);
    // Keeping anything makes the result not succeeded, though the removal went ahead.
    EXPECT_TRUE(folder.keptEntriesOfOthers());
    EXPECT_FALSE(folder.succeeded());
    std::set<std::string> kept;
    for (const KeptEntry& entry : folder.keptEntries)
        kept.insert(entry.path);
    // The kept entry is the topmost foreign one, the folder "theirs" and not its data. The folders
    // a and a/b holding it stay as well.
    EXPECT_EQ(kept, (std::set<std::string>{at("cache/app/a/b/theirs"), at("cache/app/their-note")}));
    EXPECT_TRUE(exists(tree.path("cache/app/a/b/theirs/data")));
    EXPECT_TRUE(exists(tree.path("cache/app/their-note")));
    for (const char* gone : {"cache/app/a/b/mine.txt", "cache/app/a/sibling", "cache/app/service.pid"})
        EXPECT_FALSE(exists(tree.path(gone))) << gone;

    const RemovalResult item = removal.removeItem(at("cache/lone"), Scope::wholeItem, keeping);
    // When the item itself is another person's, it is the only kept entry, and the description
    // names it.
    EXPECT_EQ(item.keptEntries, std::vector<KeptEntry>{{at("cache/lone")}});
    EXPECT_EQ(item.description, at("cache/lone") + " was kept: it belongs to another user");
    EXPECT_TRUE(exists(tree.path("cache/lone")));
}

// Needs root to give entries a real other owner with lchown, instead of scripting it.
TEST_F(SafeRemovalTest, AnotherUsersEntryGoesOnlyForThatUser) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const std::string theirs = tree.file("shared/theirs", 1);
    ASSERT_EQ(::lchown(theirs.c_str(), test::kOtherUser, test::kOtherUser), 0);
    // The owner required is compared with the entry's real owner: the caller's uid is refused, the
    // other user's uid is accepted.
    EXPECT_EQ(removal.removeItem(at("shared/theirs"), Scope::wholeItem, {::getuid()}).errorNumber, EPERM);
    EXPECT_TRUE(exists(theirs));
    EXPECT_TRUE(removal.removeItem(at("shared/theirs"), Scope::wholeItem, {test::kOtherUser}).succeeded());
    EXPECT_FALSE(exists(theirs));

    // Inside a folder of one's own, at any depth, another user's entry stops the removal before it goes.
    const std::string deep = tree.file("shared/mine/sub/theirs/data", 1);
    const std::string loose = tree.file("shared/also-mine/theirs.txt", 1);
    // The deep case chowns the folder "theirs", not its data file, so a foreign folder alone is
    // enough to refuse.
    ASSERT_EQ(::lchown(tree.path("shared/mine/sub/theirs").c_str(), test::kOtherUser, test::kOtherUser), 0);
    ASSERT_EQ(::lchown(loose.c_str(), test::kOtherUser, test::kOtherUser), 0);
    for (const char* relative : {"shared/mine", "shared/also-mine"}) {
        RemovalResult refused = removal.removeItem(at(relative), Scope::wholeItem, {::getuid()});
        EXPECT_EQ(refused.errorNumber, EPERM) << relative;
        EXPECT_EQ(refused.description, "It holds an entry of another user");
    }
    EXPECT_TRUE(exists(deep));
    EXPECT_TRUE(exists(loose));
}

// Uses the real file operations, without privileges, under a parent with mode 0111 that can be
// passed but not listed.
TEST_F(SafeRemovalTest, AFolderThatMayOnlyBePassedThroughIsNoObstacle) {
    // /home/<user> is often 0711: others may pass through but not list it. Here its owner may do no more.
    tree.file("passage/mine/file", 1);
    // Resolved while the fixture's usual modes are still in place.
    const std::string file = at("passage/mine/file");
    test::ScopedMode passOnly(tree.path("passage"), 0111);
    const int status = test::exitStatusWithoutPrivileges([&] {
        SafeRemoval own(std::make_shared<SystemRemovalFileOperations>());
        // The errno returned here is the status checked below, so 0 means the removal succeeded.
        return own.removeItem(file, Scope::wholeItem).errorNumber;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(exists(tree.path("passage/mine/file")));
}

// ENOENT comes back both for a missing last entry and for a missing folder on the way.
TEST_F(SafeRemovalTest, MissingTargetFails) {
    tree.folder("cache");
    EXPECT_EQ(removal.removeItem(at("cache") + "/gone", Scope::wholeItem).errorNumber, ENOENT);
    EXPECT_EQ(removal.removeItem(at("cache") + "/no/such/folder", Scope::wholeItem).errorNumber, ENOENT);
}

TEST_F(SafeRemovalTest, EntriesThatGoAwayMeanwhileAreNoFailure) {
    // Another removal of the item (a second window, the file manager) takes a file right before this one
    // removes it, a folder before or after it is opened, or all of the item while this one is inside it.
    for (const char* file :
         {"cache/app/a/x", "cache/app/b/y", "cache/app/c/z", "cache/both/one/inner/x", "cache/both/two/y"})
        tree.file(file, 1);
    // Hooks are keyed by name. x goes just before its own removal, b before it is opened, c after
    // it is opened, and all of cache/both while the walk is inside one/.
    operations->beforeRemoving["x"] = [&] { std::filesystem::remove(tree.path("cache/app/a/x")); };
    operations->beforeOpening["b"] = [&] { std::filesystem::remove_all(tree.path("cache/app/b")); };
    operations->afterOpening["c"] = [&] { std::filesystem::remove_all(tree.path("cache/app/c")); };
    operations->beforeOpening["inner"] = [&] { std::filesystem::remove_all(tree.path("cache/both")); };
    for (const char* item : {"cache/app", "cache/both"}) {
        EXPECT_TRUE(removal.removeItem(at(item), Scope::wholeItem).succeeded()) << item;
        EXPECT_FALSE(exists(tree.path(item)));
    }
}

// The folder "shut" gets mode 0555, which is enforced only without privileges, hence the scoped
// unprivileged thread.
TEST_F(SafeRemovalTest, WhatTheSystemRefusesStaysWithItsFoldersAndTheRestGoes) {
    // A folder the user may not write to, an entry the system refuses, a folder it will not open.
    for (const char* file : {"cache/app/shut/kept", "cache/app/two/denied", "cache/app/two/free",
                             "cache/app/sealed/inside", "cache/app/loose"})
        tree.file(file, 1);
    tree.folder("cache/app/shut/hollow");
    test::ScopedMode shut(tree.path("cache/app/shut"), 0555);
    operations->removeFailures = {{"denied", EPERM}};
    // "sealed" cannot be opened, so it stays with its file inside.
    operations->openFailures["sealed"] = EACCES;
    // Byte order taken from the end puts "two" first, so two/denied is the first refusal met and
    // the one named in the description.
    operations->listsInByteOrder = true; // taken from the end: "two" first
    RemovalResult result;
    {
        test::ScopedThreadWithoutPrivileges bound;
        result = removal.removeItem(at("cache/app"), Scope::wholeItem);
    }
    EXPECT_TRUE(left("cache/app/shut/kept") && left("cache/app/shut/hollow") &&
                left("cache/app/two/denied") && left("cache/app/sealed/inside"));
    EXPECT_FALSE(left("cache/app/two/free") || left("cache/app/loose"));
    // Four entries stay unexplained by any mark: shut/kept, shut/hollow, two/denied and sealed.
    // The description names one and adds "3 more".
    EXPECT_EQ(result.refusals.unmarked, 4u);
    EXPECT_FALSE(result.keptEntriesOfOthers());
    EXPECT_EQ(result.description, "The system would not let " + at("cache/app/two/denied") +
                                      " go: " + std::strerror(EPERM) + " (and 3 more entries stay)");

    // A mark explains a refusal: the entry's own, or its folder's, which keeps all the folder holds.
    for (const char* file : {"cache/marked/box/held", "cache/marked/box/sub/free", "cache/marked/free",
                             "cache/pinned", "cache/mixed/pinned", "cache/mixed/locked"})
        tree.file(file, 1);
    // Assigning replaces the earlier maps, so "denied" no longer fails.
    operations->removeFailures = {{"held", EPERM}, {"pinned", EPERM}, {"locked", EACCES}};
    // Marks are by name, so "pinned" is marked both as the lone item and inside cache/mixed.
    operations->marks = {{"box", EntryMark::appendOnly}, {"pinned", EntryMark::immutable}};
    const RemovalResult marked = removal.removeItem(at("cache/marked"), Scope::wholeItem);
    EXPECT_TRUE(left("cache/marked/box/held"));
    EXPECT_FALSE(left("cache/marked/box/sub") || left("cache/marked/free"));
    // held's EPERM is explained by its folder box being append-only, so only marks account for the
    // refusal.
    EXPECT_TRUE(marked.refusedOnlyForMarks());
    EXPECT_EQ(marked.description, at("cache/marked/box") + " is marked append-only");
    EXPECT_EQ(removal.removeItem(at("cache/pinned"), Scope::wholeItem).description,
              at("cache/pinned") + " is marked immutable");
    // mixed holds one marked refusal (pinned) and one unmarked (locked, EACCES), so it is not
    // refused only for marks.
    const RemovalResult mixed = removal.removeItem(at("cache/mixed"), Scope::wholeItem);
    EXPECT_EQ(mixed.refusals.unmarked, 1u);
    EXPECT_FALSE(mixed.refusedOnlyForMarks());
}

// What is left under the fixture's folder `relative`, each entry relative to it.
std::set<std::string> leftUnder(const test::FixtureTree& tree, const std::string& relative) {
    std::set<std::string> left;
    const std::filesystem::path top = tree.path(relative);
    // A missing folder gives an empty set; constructing the iterator on a missing path would
    // throw.
    if (exists(top))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
            left.insert(std::filesystem::relative(entry.path(), top).string());
    return left;
}

// Open, remove and list failures on single entries do not stop the walk. Only those entries and
// their parent folders stay.
TEST_F(SafeRemovalTest, WhatTheSystemFailsOnStaysWithItsFoldersAndTheRestGoes) {
    // A damaged file system answers EBADMSG or EUCLEAN for an entry whose records it cannot trust, a failing
    // disk EIO: rm goes on with the rest and keeps only those entries and the folders holding them.
    for (const char* file :
         {"cache/hk/a/broken/inner/x", "cache/hk/a/fine/y", "cache/hk/b/bad.bin", "cache/hk/b/good.bin",
          "cache/hk/c/unlistable/z", "cache/hk/c/sibling/w", "cache/hk/top.bin"})
        tree.file(file, 1);
    operations->openFailures["broken"] = EBADMSG;
    operations->removeFailures["bad.bin"] = EIO;
    operations->listFailures["unlistable"] = EUCLEAN;
    // Taken from the end, c's failure is met first. So errorNumber is EUCLEAN, and refusals.named
    // and the description list c, b, a in that order.
    operations->listsInByteOrder = true; // taken from the end: "c" first, then "b", then "a"

    const RemovalResult result = removal.removeItem(at("cache/hk"), Scope::wholeItem);
    EXPECT_EQ(leftUnder(tree, "cache/hk"),
              (std::set<std::string>{"a", "a/broken", "a/broken/inner", "a/broken/inner/x", "b", "b/bad.bin",
                                     "c", "c/unlistable", "c/unlistable/z"}));
    EXPECT_TRUE(result.failedOnEntries() && result.removedSomething);
    EXPECT_FALSE(result.refusedOnlyForMarks() || result.keptEntriesOfOthers());
    EXPECT_EQ(result.errorNumber, EUCLEAN);
    EXPECT_EQ(result.refusals.named, (std::vector<LeftEntry>{{at("cache/hk/c/unlistable"), EUCLEAN},
                                                             {at("cache/hk/b/bad.bin"), EIO},
                                                             {at("cache/hk/a/broken"), EBADMSG}}));
    // Two or more named entries are joined with commas, and the last one with "and".
    EXPECT_EQ(result.description, "The system could not remove " + at("cache/hk/c/unlistable") + " (" +
                                      std::strerror(EUCLEAN) + "), " + at("cache/hk/b/bad.bin") + " (" +
                                      std::strerror(EIO) + ") and " + at("cache/hk/a/broken") + " (" +
                                      std::strerror(EBADMSG) + ")");

    // An item that is itself the entry the system failed on is told by the cause alone, and nothing went.
    const std::string lone = tree.file("cache/lone.bin", 1);
    operations->removeFailures["lone.bin"] = EIO;
    const RemovalResult item = removal.removeItem(at("cache/lone.bin"), Scope::wholeItem);
    EXPECT_EQ(item.errorNumber, EIO);
    EXPECT_EQ(item.description, std::strerror(EIO));
    EXPECT_FALSE(item.removedSomething);
    EXPECT_TRUE(exists(lone));
}

// Each item holds z-first, the troubled entry and a-after. Taken from the end, z-first goes first,
// then the troubled entry stops the walk, so a-after stays.
TEST_F(SafeRemovalTest, AFailedCheckStillStopsTheRemovalWhereItIsMet) {
    // What the walk read as a folder is none, a link took a folder's place, a folder took a file's: the
    // tree changed under the removal, which stops there. What it met first went.
    operations->listsInByteOrder = true; // taken from the end: "z-first", then the entry, then "a-after"
    // ENOTDIR and ELOOP on opening mean the tree changed under the walk. The same holds for EISDIR
    // on removing an entry the walk read as a file.
    operations->openFailures = {{"not-a-folder", ENOTDIR}, {"a-link", ELOOP}};
    operations->removeFailures["now-a-folder"] = EISDIR;
    for (const char* name : {"not-a-folder", "a-link", "now-a-folder"}) {
        const std::string item = std::string("cache/") + name + "-item";
        // now-a-folder is made as a plain file, so only the remove failure applies to it.
        const bool isFile = std::string(name) == "now-a-folder";
        tree.file(item + "/z-first", 1);
        tree.file(item + "/a-after", 1);
        tree.file(item + "/" + name + (isFile ? "" : "/inside"), 1);
        const RemovalResult result = removal.removeItem(at(item), Scope::wholeItem);
        const int expected = isFile ? EISDIR : operations->openFailures[name];
        EXPECT_EQ(result.errorNumber, expected) << name;
        EXPECT_EQ(result.description, std::strerror(expected)) << name;
        // Something went (z-first), yet a stop is not counted as a failure on entries.
        EXPECT_TRUE(result.removedSomething && !result.failedOnEntries()) << name;
        std::set<std::string> left{"a-after", name};
        if (!isFile)
            left.insert(std::string(name) + "/inside");
        EXPECT_EQ(leftUnder(tree, item), left) << name;
    }
}

} // namespace
} // namespace zn
