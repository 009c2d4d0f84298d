#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Removal/Trash.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"
#include "support/ScopedBindMount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>

// A Trash move on a file system with no room left: the failure names the cause the system gave, and the
// Trash folders made for the move go again while empty, never one that was there before.
namespace zn {
namespace {

using std::filesystem::exists;

// Fills the file system of `folder` with data, or with empty files, until it takes no more; the errno
// that stopped it.
int fillUp(const std::string& folder, bool withEmptyFiles) {
    const std::string block(withEmptyFiles ? 0 : 4096, 'x');
    for (int index = 0;; ++index) {
        const UniqueFd file(::open((folder + "/filler-" + std::to_string(index)).c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (file.get() < 0)
            return errno;
        while (!block.empty())
            if (::write(file.get(), block.data(), block.size()) < 0)
                return errno;
    }
}

TEST(TrashOnAFullDisk, AFullFileSystemIsCalledFullAndKeepsNoFolderTheMoveMade) {
    // Full of data: the record cannot be written. Out of files: not even the Trash's folders can be made.
    for (const bool outOfFiles : {false, true}) {
        test::FixtureTree tree;
        const std::string volume = resolvingSymlinksInPath(tree.folder("volume"));
        test::ScopedTmpfsMount mounted(volume, outOfFiles ? "size=256k,nr_inodes=16" : "size=256k");
        if (mounted.error())
            GTEST_SKIP() << test::kNeedsRootToMount << " (" << std::strerror(mounted.error()) << ")";
        const std::string item = tree.textFile("volume/item", "mine");
        const std::string begun = tree.folder("volume/.Trash-" + std::to_string(::getuid()) + "/files");
        tree.folder("volume/home/.local/share");
        ASSERT_EQ(fillUp(volume, outOfFiles), ENOSPC);
        // The mount's own Trash (the home lies elsewhere), then a home Trash on the full file system.
        for (const std::string& trash :
             {tree.path("home/.local/share/Trash"), volume + "/home/.local/share/Trash"}) {
            const Trash::Outcome outcome = Trash(trash, test::kUsualPeople).moveToTrash(item);
            EXPECT_TRUE(outcome.trashFailed) << trash;
            EXPECT_EQ(outcome.errorNumber, ENOSPC) << trash << ": " << std::strerror(outcome.errorNumber);
        }
        EXPECT_TRUE(exists(item));
        EXPECT_TRUE(exists(begun)); // there before: it stays
        EXPECT_FALSE(exists(begun + "/../info"));
        EXPECT_FALSE(exists(volume + "/home/.local/share/Trash"));
        EXPECT_TRUE(exists(volume + "/home/.local/share")); // the data home is no folder of the Trash
    }
}

TEST(TrashOnAFullDisk, AMoveTheTrashHasNoRoomForFailsAsTheTrashsOwnFailure) {
    test::FixtureTree tree;
    const std::string item = tree.textFile("home/Library/Caches/item", "mine");
    const std::string trash = tree.path("home/.local/share/Trash");
    const Trash::Mover full = [](int, const std::string&, int, const std::string&) { return ENOSPC; };
    const Trash::Outcome outcome = Trash(trash, test::kUsualPeople, full).moveToTrash(item);
    EXPECT_TRUE(outcome.trashFailed);
    EXPECT_EQ(outcome.errorNumber, ENOSPC);
    EXPECT_FALSE(exists(trash)); // made for this move, and empty
    EXPECT_TRUE(exists(tree.path("home/.local/share")));

    // A Trash that was there keeps its folders and what they hold; only the folder made now goes.
    const std::string old = tree.textFile("home/.local/share/Trash/files/old", "old");
    EXPECT_EQ(Trash(trash, test::kUsualPeople, full).moveToTrash(item).errorNumber, ENOSPC);
    EXPECT_TRUE(exists(old));
    EXPECT_FALSE(exists(trash + "/info"));
    // The control: with room, the same move goes, and keeps the folder it made.
    EXPECT_TRUE(Trash(trash, test::kUsualPeople).moveToTrash(item).moved);
    EXPECT_TRUE(exists(trash + "/info/item.trashinfo"));
}

} // namespace
} // namespace zn
