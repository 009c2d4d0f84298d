/*
 * Tests that openFolderWithoutLinks opens a folder only when an absolute path names it with no
 * symbolic link on the way and no ".", "..", doubled or trailing slash, and reports each refusal
 * as an errno value. They also test that renameWithoutReplacing and linkThenUnlink move an entry
 * between two open folders only when the target name is free. OpenFolder makes the call in its
 * constructor and keeps both the descriptor and the error, so each case fits in one expression.
 */
#include "Platform/core/Removal/FolderWithoutLinks.h"
#include "Platform/core/Files/PathResolution.h"
#include "support/FixtureTree.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

// Reads the whole file as text, so a test can check that a file's contents survived a move that
// was refused.
std::string slurp(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct OpenFolder {
    // Members are built in the order they are declared, so folder exists before error's
    // initializer passes it to the call; declaring error first would hand the call an unbuilt
    // UniqueFd.
    explicit OpenFolder(const std::string& path) : error(openFolderWithoutLinks(path, folder)) {}
    UniqueFd folder;
    int error;
};

TEST(FolderWithoutLinks, OpensOnlyWhatTheTextNames) {
    test::FixtureTree tree;
    tree.file("real/inner/file", 1);
    tree.symlink("link", tree.path("real"));
    // The fixture's root is resolved first: if the root itself lay behind a link, every path below
    // would be refused with ENOTDIR.
    const std::string root = *resolvedPathIfResolvable(tree.root());

    OpenFolder inner(root + "/real/inner");
    ASSERT_EQ(inner.error, 0);
    struct stat info;
    // Looking up "file" through the descriptor, without following links, proves the descriptor is
    // the real inner folder.
    EXPECT_EQ(::fstatat(inner.folder.get(), "file", &info, AT_SYMLINK_NOFOLLOW), 0);

    EXPECT_EQ(OpenFolder(root + "/link/inner").error, ENOTDIR); // a link on the way
    // A link as the last component is refused too, not followed.
    EXPECT_EQ(OpenFolder(root + "/link").error, ENOTDIR);
    // A regular file where a folder is expected is also ENOTDIR.
    EXPECT_EQ(OpenFolder(root + "/real/inner/file").error, ENOTDIR);
    EXPECT_EQ(OpenFolder(root + "/real/missing").error, ENOENT);
    // Each form that is not plain is refused with EINVAL even though it would lead to an existing
    // folder; the failing text is printed.
    for (const std::string& malformed : {std::string("relative"), root + "/real/../real", root + "/./real",
                                         root + "//real", root + "/real/"})
        EXPECT_EQ(OpenFolder(malformed).error, EINVAL) << malformed;
    // The root "/" is accepted, the one path that may end in a slash.
    EXPECT_EQ(OpenFolder("/").error, 0);
}

TEST(FolderWithoutLinks, NothingIsEverReplaced) {
    test::FixtureTree tree;
    tree.textFile("from/a", "first");
    tree.textFile("from/b", "second");
    tree.textFile("to/taken", "already there");
    const std::string root = *resolvedPathIfResolvable(tree.root());
    OpenFolder from(root + "/from");
    OpenFolder to(root + "/to");

    // The target is taken, so the move fails with EEXIST and both files keep their text.
    EXPECT_EQ(renameWithoutReplacing(from.folder.get(), "a", to.folder.get(), "taken"), EEXIST);
    EXPECT_EQ(slurp(tree.path("from/a")), "first");
    EXPECT_EQ(slurp(tree.path("to/taken")), "already there");
    EXPECT_EQ(renameWithoutReplacing(from.folder.get(), "a", to.folder.get(), "moved"), 0);
    EXPECT_EQ(slurp(tree.path("to/moved")), "first");

    // The fallback for file systems that cannot rename that way keeps the same promise.
    EXPECT_EQ(linkThenUnlink(from.folder.get(), "b", to.folder.get(), "taken"), EEXIST);
    EXPECT_EQ(slurp(tree.path("from/b")), "second");
    EXPECT_EQ(slurp(tree.path("to/taken")), "already there");
    EXPECT_EQ(linkThenUnlink(from.folder.get(), "b", to.folder.get(), "moved-b"), 0);
    EXPECT_EQ(slurp(tree.path("to/moved-b")), "second");
    struct stat info;
    // After a successful linkThenUnlink the source name is gone, so lstat fails.
    EXPECT_NE(::lstat(tree.path("from/b").c_str(), &info), 0);
}

} // namespace
} // namespace zn
