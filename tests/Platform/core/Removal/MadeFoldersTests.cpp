/*
 * Tests that MadeFolders, given a parent descriptor, a name and a descriptor of each folder it
 * made, removes at its destruction only those folders still empty and still the same folder under
 * that name. A folder that was filled, swapped for another, or replaced by a link stays, and so
 * does the folder moved away.
 */
#include "Platform/core/Removal/MadeFolders.h"
#include "support/FixtureTree.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(MadeFolders, OnlyTheFoldersMadeGoAndOnlyWhileEmpty) {
    test::FixtureTree tree;
    const UniqueFd top(::open(tree.folder("top").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    {
        MadeFolders made;
        for (const std::string name : {"empty", "filled", "swapped", "linked"}) {
            ASSERT_EQ(::mkdirat(top.get(), name.c_str(), 0700), 0);
            // The O_PATH descriptor closes at the end of this statement, so note must capture what
            // identifies the folder while the descriptor is open.
            made.note(top.get(), name, UniqueFd(::openat(top.get(), name.c_str(), O_PATH | O_CLOEXEC)).get());
        }
        tree.file("top/filled/data", 1);
        // Another folder, or a link, took the place of one made meanwhile: it is not the one made.
        std::filesystem::rename(tree.path("top/swapped"), tree.path("top/moved-away"));
        tree.folder("top/swapped");
        std::filesystem::remove(tree.path("top/linked"));
        tree.symlink("top/linked", tree.folder("elsewhere"));
    }
    for (const std::string name : {"filled/data", "swapped", "moved-away", "linked"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(tree.path("top/" + name))))
            << name;
    // Of the four names, only "empty" has been removed.
    EXPECT_FALSE(std::filesystem::exists(tree.path("top/empty")));
}

} // namespace
} // namespace zn
