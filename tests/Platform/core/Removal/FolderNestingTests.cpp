#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "support/FixtureTree.h"
#include "support/ScopedOpenFileLimit.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(FolderNesting, CountsTheFoldersAWalkHoldsAtOnceWithAFewDescriptorsWhateverTheDepth) {
    test::FixtureTree tree;
    auto depthOf = [&](const std::string& relative) {
        const UniqueFd folder(::open(tree.path(relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const FolderNesting nesting = gaugeFolderNesting(folder.get());
        EXPECT_EQ(nesting.error, 0) << relative;
        return nesting.depth;
    };
    tree.file("flat/a.bin", 1);
    EXPECT_EQ(depthOf("flat"), 1u);
    // Two branches: the deeper one counts, down to its folder that holds none.
    tree.folder(tree.nestedFolders("branches/short", 2) + "/empty");
    tree.file(tree.nestedFolders("branches/long", 5) + "/leaf.bin", 1);
    tree.file("branches/file.bin", 1);
    EXPECT_EQ(depthOf("branches"), 7u);

    // Far deeper than the limit of open files allows: the gauge goes up through "..", not holding a folder
    // per level, so it still tells the depth that a walk would need.
    tree.nestedFolders("deep", 600);
    test::ScopedOpenFileLimit few(64);
    if (!few.applied())
        GTEST_SKIP() << "the hard limit of open files here is below 64";
    EXPECT_EQ(depthOf("deep"), 601u);
    EXPECT_EQ(depthOf("branches"), 7u);
    EXPECT_EQ(descriptorsToWalk(601), descriptorsToWalk(0) + 601);
}

} // namespace
} // namespace zn
