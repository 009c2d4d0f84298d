/*
 * Tests the two ways of resolving symlinks in an absolute path: resolvingSymlinksInPath always
 * returns some text, and resolvedPathIfResolvable returns nullopt whenever it cannot finish. It
 * also tests isReachedWithoutLinks, which accepts a path only if no component before the last is a
 * link. Each test builds links in a FixtureTree. Expected strings start from the resolved tree
 * root, so they still hold if the root itself is reached through a link.
 */
#include "Platform/core/Files/PathResolution.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zn {
namespace {

// chain/c1 → chain/c2 → … → chain/c<links> → outside: `links` hops to reach "outside".
std::string linkChain(test::FixtureTree& tree, int links) {
    // The last link needs a real folder to point at, or the chain would end in a dangling link.
    tree.folder("outside");
    for (int index = 1; index <= links; ++index) {
        // Each link except the last is a relative name, read inside chain/. The last is absolute.
        // For links = 3 this gives c1→c2, c2→c3, c3→<root>/outside.
        const std::string target = index == links ? tree.path("outside") : "c" + std::to_string(index + 1);
        tree.symlink("chain/c" + std::to_string(index), target);
    }
    // Returns the unresolved first link, so callers can feed its text to either function.
    return tree.path("chain/c1");
}

TEST(PathResolution, BothFormsAgreeOnWhatCanBeResolved) {
    test::FixtureTree tree;
    tree.file("real/inner/file", 1);
    tree.symlink("link", tree.path("real"));
    const std::string real = *resolvedPathIfResolvable(tree.root());
    // The "gone" case: "gone" is missing, its ".." returns to real and the next ".." to the root,
    // and "link" is then still resolved, giving real/inner.
    const std::vector<std::pair<std::string, std::string>> cases{
        {tree.path("link/inner/file"), real + "/real/inner/file"},
        {tree.path("link/missing/more"), real + "/real/missing/more"},         // ENOENT: kept as text
        {tree.path("real/inner/file/below"), real + "/real/inner/file/below"}, // ENOTDIR: kept as text
        {tree.path("real/gone/../../link/inner"), real + "/real/inner"},
        {"/", "/"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(resolvingSymlinksInPath(path), expected) << path;
        EXPECT_EQ(resolvedPathIfResolvable(path), expected) << path;
    }
    // The strict form refuses a relative path outright because there is no folder to resolve it
    // from.
    EXPECT_EQ(resolvedPathIfResolvable("relative/path"), std::nullopt);
}

TEST(PathResolution, OnlyTheStrictFormSaysWhenItGivesUp) {
    test::FixtureTree tree;
    const std::string start = linkChain(tree, 40);
    const std::string outside = *resolvedPathIfResolvable(tree.path("outside"));
    EXPECT_EQ(resolvedPathIfResolvable(start), outside); // forty links are followed

    // One more link after the forty: the text left over names the chain, not where it leads.
    tree.symlink("outside/lib64", "/usr/lib");
    // lib64 is a link reached after the forty hops, so this path needs one link more than the
    // forty that succeeded. The strict form refuses it.
    EXPECT_EQ(resolvedPathIfResolvable(start + "/lib64"), std::nullopt);
    // The lenient form gives back the input unchanged, not a mix of the chain's text and where
    // lib64 points.
    EXPECT_EQ(resolvingSymlinksInPath(start + "/lib64"), start + "/lib64");

    // A link to itself can never finish resolving.
    tree.symlink("loop", "loop");
    EXPECT_EQ(resolvedPathIfResolvable(tree.path("loop")), std::nullopt);
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("loop")), tree.path("loop"));

    // A 300-character component is longer than a single file name may be, so the lookup fails.
    const std::string tooLong = tree.path(std::string(300, 'n') + "/x");
    EXPECT_EQ(resolvedPathIfResolvable(tooLong), std::nullopt);
    EXPECT_EQ(resolvingSymlinksInPath(tooLong), tooLong);
}

TEST(PathResolution, AFolderThatCannotBeReadIsNotTakenAsText) {
    test::FixtureTree tree;
    tree.folder("outside/etc");
    tree.symlink("cache/locked/lib", tree.path("outside"));
    const std::string path = tree.path("cache/locked/lib/etc");

    // Who may look inside the folder sees where "lib" leads; who may not cannot know it.
    EXPECT_EQ(resolvedPathIfResolvable(path), *resolvedPathIfResolvable(tree.path("outside/etc")));
    // Mode 0 takes away the search right, so "lib" inside cache/locked cannot be read.
    test::ScopedMode closed(tree.path("cache/locked"), 0);
    // Without privileges, a privileged user could still look inside the folder. The child exits 0
    // only if both forms fail in their own way.
    const int status = test::exitStatusWithoutPrivileges([&] {
        const bool refused = !resolvedPathIfResolvable(path).has_value();
        const bool keptAsText = resolvingSymlinksInPath(path) == path;
        return refused && keptAsText ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST(PathResolution, ReachedWithoutLinksOnlyWhenTheFolderIsWhereTheTextSays) {
    test::FixtureTree tree;
    tree.file("outside/com.acme.widget/data", 1);
    tree.folder("home/Library/Caches");
    tree.symlink("home/Library/Application Support", tree.path("outside"));
    tree.symlink("home/Library/Caches/link", tree.path("outside"));

    // The final component is not followed, so a link as the last name still counts.
    EXPECT_TRUE(isReachedWithoutLinks(tree.path("home/Library/Caches/link"))); // the link itself
    // A missing last name passes, since nothing before it is a link.
    EXPECT_TRUE(isReachedWithoutLinks(tree.path("home/Library/Caches/gone")));
    // Here the link "link" sits before the last component.
    EXPECT_FALSE(isReachedWithoutLinks(tree.path("home/Library/Caches/link/com.acme.widget")));
    EXPECT_FALSE(isReachedWithoutLinks(tree.path("home/Library/Application Support/com.acme.widget")));
    // Only the one spelling of a path counts.
    EXPECT_FALSE(isReachedWithoutLinks(tree.path("home/Library/Caches/link/")));
    // Only the plain spelling passes. A trailing slash, a doubled slash or a ".." step all fail.
    EXPECT_FALSE(isReachedWithoutLinks(tree.path("home/Library//Caches/link")));
    EXPECT_FALSE(isReachedWithoutLinks(tree.path("home/Library/Caches/../Caches/link")));
    EXPECT_FALSE(isReachedWithoutLinks("relative/path"));
    // The root has no parent folder to check, and it is refused.
    EXPECT_FALSE(isReachedWithoutLinks("/"));
}

} // namespace
} // namespace zn
