/*
 * Table tests for the PathText string helpers: adding, taking and dropping components, extensions,
 * containment, and standardizingPath with "~" expansion. A final test checks that
 * resolvingSymlinksInPath resolves links one component at a time. Most cases are pure string work.
 * Only the "/private" cases and the link test read the real file system.
 */
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "support/FixtureTree.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using namespace PathText;

TEST(PathText, ComponentOperations) {
    EXPECT_EQ(appendingPathComponent("/a/b/", "c"), "/a/b/c");
    EXPECT_EQ(appendingPathComponent("/a/b", "c"), "/a/b/c");
    // Joining onto the root adds no second slash, and an empty component leaves the base as it is.
    EXPECT_EQ(appendingPathComponent("/", "c"), "/c");
    EXPECT_EQ(appendingPathComponent("/a", ""), "/a");
    // An empty base gives the bare component, with no leading slash.
    EXPECT_EQ(appendingPathComponent("", "c"), "c");
    EXPECT_EQ(lastPathComponent("/a/b.txt"), "b.txt");
    EXPECT_EQ(lastPathComponent("/a/b/"), "b");
    // The root's last component is "/" itself, not an empty string.
    EXPECT_EQ(lastPathComponent("/"), "/");
    EXPECT_EQ(pathExtension("/x/Tool.app"), "app");
    EXPECT_EQ(pathExtension("/x/archive.tar.gz"), "gz");
    // A leading dot marks a hidden name, not an extension.
    EXPECT_EQ(pathExtension("/x/.hidden"), "");
    // A dot in a parent folder's name does not count, only one in the last component.
    EXPECT_EQ(pathExtension("/x.y/name"), "");
    EXPECT_EQ(deletingLastPathComponent("/a/b"), "/a");
    EXPECT_EQ(deletingLastPathComponent("/a"), "/");
    // A name with no slash has no parent, so the result is empty.
    EXPECT_EQ(deletingLastPathComponent("a"), "");
    EXPECT_TRUE(isSameOrInside("/a/b", "/a/b"));
    EXPECT_TRUE(isSameOrInside("/a/b/c", "/a/b"));
    // Containment holds only at a component boundary, so "/a/bc" shares the text prefix but is not
    // inside "/a/b".
    EXPECT_FALSE(isSameOrInside("/a/bc", "/a/b"));
    EXPECT_FALSE(isStrictlyInside("/a/b", "/a/b"));
}

TEST(PathText, Standardizing) {
    const std::string home = "/home/tester";
    EXPECT_EQ(standardizingPath("~", home), "/home/tester");
    EXPECT_EQ(standardizingPath("~/Library//Caches/", home), "/home/tester/Library/Caches");
    // Only "~" and "~/" are expanded with the given home. "~other" is left as text.
    EXPECT_EQ(standardizingPath("~other/x", home), "~other/x");
    EXPECT_EQ(standardizingPath("/a/./b/../c", home), "/a/c");
    // ".." above the root stays at the root.
    EXPECT_EQ(standardizingPath("/../..", home), "/");
    // A relative path keeps its ".." because there is no folder above it to remove.
    EXPECT_EQ(standardizingPath("a/../b", home), "a/../b");
    EXPECT_EQ(standardizingPath("//", home), "/");
    EXPECT_EQ(standardizingPath("", home), "");
    // "/private" goes only when the shorter path exists.
    EXPECT_EQ(standardizingPath("/private/etc", home), "/etc");
    EXPECT_EQ(standardizingPath("/private/zn-no-such-folder", home), "/private/zn-no-such-folder");
}

TEST(PathResolution, ResolvesLinksComponentByComponent) {
    test::FixtureTree tree;
    tree.folder("real/inner");
    tree.file("real/inner/file", 10);
    tree.symlink("link", "real");
    tree.symlink("abs", tree.path("real/inner"));
    tree.symlink("loop", "loop");
    tree.symlink("up", "real/inner/..");
    // The root is resolved with the same function, so the expectations agree with it.
    const std::string real = resolvingSymlinksInPath(tree.root());

    EXPECT_EQ(resolvingSymlinksInPath(tree.path("link/inner/file")), real + "/real/inner/file");
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("abs/file")), real + "/real/inner/file");
    // ".", "..", and the trailing slash are dropped after "link" resolves.
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("link/inner/../inner/./file/")), real + "/real/inner/file");
    // Once a component is missing, the rest is kept as text after the resolved part.
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("link/missing/more")), real + "/real/missing/more");
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("up")), real + "/real");
    // ".." after a missing folder leads back to a link, which is still resolved.
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("real/gone/../../link/inner")), real + "/real/inner");
    // ".." applies to the resolved parent, not to the text.
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("abs/..")), real + "/real");
    // The loop is kept as its own name under the resolved root.
    EXPECT_EQ(resolvingSymlinksInPath(tree.path("loop")), real + "/loop");
    EXPECT_EQ(resolvingSymlinksInPath("relative/path"), "relative/path");
    EXPECT_EQ(resolvingSymlinksInPath("/"), "/");
}

} // namespace
} // namespace zn
