#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Removal/Trash.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"
#include "support/ScopedBindMount.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

// A Trash move on a file system with no room left fails as the Trash with the system's own cause, and the
// Trash folders made for it go again while empty, never one that was there before.
namespace zn {
namespace {

using std::filesystem::exists;

// Makes empty folders in `folder` until its file system takes no more: the errno that stopped it.
int useUpFiles(const std::string& folder) {
    for (int index = 0;; ++index)
        if (::mkdir((folder + "/" + std::to_string(index)).c_str(), 0700) != 0)
            return errno;
}

TEST(TrashOnAFullDisk, AFullFileSystemIsCalledFullAndKeepsNoFolderTheMoveMade) {
    // Full of data (the item takes its one page), the record cannot be written; out of files, not even the
    // Trash's folders can be made.
    for (const bool outOfFiles : {false, true}) {
        test::FixtureTree tree;
        const std::string volume = resolvingSymlinksInPath(tree.folder("volume"));
        test::ScopedTmpfsMount mounted(volume, outOfFiles ? "size=256k,nr_inodes=16" : "size=4k");
        if (mounted.error())
            GTEST_SKIP() << test::kNeedsRootToMount << " (" << std::strerror(mounted.error()) << ")";
        const std::string item = tree.textFile("volume/item", "mine");
        const std::string begun = tree.folder("volume/.Trash-" + std::to_string(::getuid()) + "/files");
        tree.folder("volume/home/.local/share");
        if (outOfFiles)
            ASSERT_EQ(useUpFiles(volume), ENOSPC);
        // The mount's own Trash (the home lies elsewhere), then a home Trash on the full file system.
        for (const std::string& trash :
             {tree.path("home/.local/share/Trash"), volume + "/home/.local/share/Trash"}) {
            const Trash::Outcome outcome = Trash(trash, test::kUsualPeople).moveToTrash(item);
            EXPECT_TRUE(outcome.trashFailed) << trash;
            EXPECT_EQ(outcome.errorNumber, ENOSPC) << trash << ": " << std::strerror(outcome.errorNumber);
        }
        EXPECT_TRUE(exists(item) && exists(begun)); // begun: there before, it stays
        EXPECT_FALSE(exists(begun + "/../info") || exists(volume + "/home/.local/share/Trash"));
        EXPECT_TRUE(exists(volume + "/home/.local/share")); // the data home is no folder of the Trash
    }
}

TEST(TrashOnAFullDisk, AMoveTheTrashHasNoRoomForFailsAsTheTrashsOwnFailure) {
    test::FixtureTree tree;
    const std::string item = tree.textFile("home/Library/Caches/item", "mine");
    const std::string trash = tree.path("home/.local/share/Trash");
    const Trash full(trash, test::kUsualPeople,
                     [](int, const std::string&, int, const std::string&) { return ENOSPC; });
    const Trash::Outcome outcome = full.moveToTrash(item);
    EXPECT_TRUE(outcome.trashFailed);
    EXPECT_EQ(outcome.errorNumber, ENOSPC);
    EXPECT_FALSE(exists(trash)); // made for this move, and empty
    EXPECT_TRUE(exists(tree.path("home/.local/share")));
    // A Trash that was there keeps what it holds; only the folder made now goes.
    const std::string old = tree.textFile("home/.local/share/Trash/files/old", "old");
    EXPECT_EQ(full.moveToTrash(item).errorNumber, ENOSPC);
    EXPECT_TRUE(exists(old));
    EXPECT_FALSE(exists(trash + "/info"));
    EXPECT_TRUE(Trash(trash, test::kUsualPeople).moveToTrash(item).moved); // the control: with room
}

} // namespace
} // namespace zn
