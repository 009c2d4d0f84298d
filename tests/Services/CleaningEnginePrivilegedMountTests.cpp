/*
 * Tests that the administrator side never follows a mount on its way to an item, and which folder
 * counts as an item's allowed place. A folder from elsewhere is bind-mounted under the caches.
 * Leftover and category records point into it and at it, and only the user's own file may go. The
 * second test asks CleaningPathRules which rule root admits each path, or none.
 */
#include "Logic/Removal/CleaningPathRules.h"
#include "Platform/core/Files/PathResolution.h"
#include "Services/CleaningEngine+PrivilegedRemoval.h"
#include "Services/CleaningEngineTestSupport.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"
#include "support/ScopedBindMount.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sstream>

// The administrator side never reaches into another mount on its way to an item: a folder of the caches
// attached to a folder elsewhere leads root to files that are not the user's caches at all.
namespace zn {
namespace {

using test::exists;

TEST(PrivilegedMounts, NothingBehindAMountInsideTheAllowedFolderGoes) {
    test::FixtureTree tree;
    const std::string home = *resolvedPathIfResolvable(tree.folder("home"));
    tree.file("elsewhere/a", 1);
    tree.file("elsewhere/b", 1);
    tree.file("elsewhere/sub/file", 1);
    const std::string own = tree.file("home/Library/Caches/com.example/data", 1);
    const std::string bound = home + "/Library/Caches/bm";
    tree.folder("home/Library/Caches/bm");
    // Binding needs root; EPERM means the test runs without it and is skipped.
    test::ScopedBindMount bind(tree.path("elsewhere"), bound);
    if (bind.error() == EPERM)
        GTEST_SKIP() << test::kNeedsRootToBindMount;
    // Any other failure to bind fails the test, because without the mount the test would prove
    // nothing.
    ASSERT_EQ(bind.error(), 0);

    PrivilegedRemovalContext context;
    context.callingUserId = "4242";
    context.homeOfUser = [&](uid_t) { return std::optional<std::string>(home); };
    context.systemFolders = test::fixtureCleaningFolders(tree);
    // The records cover a leftover, systemJunk, a userCache subfolder and the mount point itself,
    // with `own` as the control that must go.
    std::istringstream input(encodePrivilegedRemovalRecords({{std::nullopt, bound + "/a"},
                                                             {CleaningCategory::systemJunk, bound + "/b"},
                                                             {CleaningCategory::userCache, bound + "/sub"},
                                                             {CleaningCategory::userCache, bound},
                                                             {CleaningCategory::userCache, own}}));
    std::ostringstream output;
    ASSERT_EQ(runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, input, output, context), 0);

    // Only the control is reported; every record behind or at the mount is silently dropped.
    EXPECT_EQ(output.str(), std::string(kPrivilegedRemovalStartMarker) + own + '\0');
    // The files reached through the mount are all still in their real folder.
    for (const char* kept : {"elsewhere/a", "elsewhere/b", "elsewhere/sub/file"})
        EXPECT_TRUE(exists(tree.path(kept))) << kept;
    EXPECT_FALSE(exists(own));
}

TEST(PrivilegedMounts, TheAllowedPlaceIsTheFolderOfTheRuleThatAdmits) {
    test::FixtureTree tree;
    const std::string home = *resolvedPathIfResolvable(tree.folder("home"));
    const std::string movie = *resolvedPathIfResolvable(tree.file("home/Downloads/films/movie.mov", 1));
    tree.folder("home/Library/Containers/com.docker.docker/x");
    tree.folder("home/Applications/Tool.app");
    // Other people are judged as seen by calling user 4242.
    const CleaningPathRules rules(home, OtherPeople(4242, test::kPeople), test::fixtureCleaningFolders(tree));
    using Category = CleaningCategory;
    EXPECT_EQ(rules.allowedPlaceInAdminPass(Category::userCache, home + "/Library/Caches/a/b"),
              home + "/Library/Caches");
    // The most specific of the roots that hold it.
    EXPECT_EQ(rules.allowedPlaceInAdminPass(Category::dockerCache,
                                            home + "/Library/Containers/com.docker.docker/x"),
              home + "/Library/Containers/com.docker.docker");
    // For large files the allowed place is Downloads itself, not the subfolder holding the movie.
    EXPECT_EQ(rules.allowedPlaceInAdminPass(Category::largeFiles, movie), home + "/Downloads");
    EXPECT_EQ(rules.allowedPlaceInAdminPass(Category::systemJunk, home + "/Applications/Tool.app"),
              home + "/Applications");
    // A path under no rule's root has no allowed place.
    EXPECT_EQ(rules.allowedPlaceInAdminPass(Category::userCache, home + "/Pictures/x"), std::nullopt);
    // Nor does a rule's root itself, so the caches folder can never be removed whole.
    EXPECT_EQ(rules.allowedPlaceInAdminPass(Category::userCache, home + "/Library/Caches"), std::nullopt);
}

} // namespace
} // namespace zn
