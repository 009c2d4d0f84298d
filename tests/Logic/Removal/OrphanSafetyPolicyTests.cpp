/*
 * Tests OrphanSafetyPolicy, which accepts an absolute path only when it lies strictly below one of
 * its allowed Library folders, holds no protected name or fragment, and still qualifies once its
 * folder's links and its own target are followed. Each test builds a scratch tree and hands its
 * home and sys folders to the policy as the two bases. The policy is rebuilt for every query, so
 * links made inside a test are seen. The last test covers leftoverRemovalPath, which resolves the
 * folder part of a path but keeps its final name as written.
 */
#include "Logic/Scanning/Locations.h"
#include "Logic/Removal/OrphanSafetyPolicy.h"
#include "Platform/core/Files/PathResolution.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zn {
namespace {

class OrphanSafetyPolicyTest : public ::testing::Test {
protected:
    // Creates the Library folders the tests rely on under both bases, plus an .ssh folder and file
    // that lie outside every allowed root.
    void SetUp() override {
        // The root is resolved so that expectations built from it match the link-free paths the
        // policy reports, as HomeReachedThroughALink compares allowedRoots against it.
        root = resolvingSymlinksInPath(tree.root());
        home = tree.folder("home");
        sys = tree.folder("sys");
        tree.folder("home/Library/Caches");
        tree.folder("home/.ssh");
        tree.file("home/.ssh/id_ed25519", 400);
        tree.folder("sys/Library/Caches");
        tree.folder("sys/Library/Logs");
        tree.folder("sys/Library/Preferences");
    }
    // A new policy for each check means every query sees the tree as it is at that moment,
    // including links added after SetUp.
    bool safe(const std::string& relative) const { return policy().isSafe(tree.path(relative)); }
    OrphanSafetyPolicy policy() const { return OrphanSafetyPolicy(home, sys); }

    test::FixtureTree tree;
    std::string root, home, sys;
};

TEST_F(OrphanSafetyPolicyTest, AllowedRootsInOrder) {
    // With only a home argument, the system roots sit under "/", as indices 6 and 7 show, after
    // the six home roots.
    const OrphanSafetyPolicy fixed("/Users/u");
    ASSERT_EQ(fixed.allowedRoots().size(), 8u);
    EXPECT_EQ(fixed.allowedRoots()[0], "/Users/u/Library/Caches");
    EXPECT_EQ(fixed.allowedRoots()[2], "/Users/u/Library/Saved Application State");
    EXPECT_EQ(fixed.allowedRoots()[5], "/Users/u/Library/Application Support/CrashReporter");
    EXPECT_EQ(fixed.allowedRoots()[6], "/Library/Caches");
    EXPECT_EQ(fixed.allowedRoots()[7], "/Library/Logs");
}

TEST_F(OrphanSafetyPolicyTest, OnlyStrictlyInsideAnAllowedRoot) {
    tree.folder("home/Library/Caches/com.vendor.tool");
    EXPECT_TRUE(safe("home/Library/Caches/com.vendor.tool"));
    EXPECT_TRUE(safe("home/Library/Caches/not-yet-there")); // judged as written
    EXPECT_TRUE(safe("home/Library/Application Support/CrashReporter/Tool_123.plist"));
    EXPECT_TRUE(safe("sys/Library/Logs/Tool/run.log"));
    // The root itself, the same root with a trailing slash, and a path that climbs back to it
    // through ".." are all refused: only paths strictly below a root count.
    EXPECT_FALSE(safe("home/Library/Caches"));
    EXPECT_FALSE(safe("home/Library/Caches/"));
    EXPECT_FALSE(safe("home/Library/Caches/sub/.."));
    // Application Support is allowed only through its CrashReporter subfolder, and CachesExtra
    // shares the text prefix of Caches but not its folder boundary.
    EXPECT_FALSE(safe("home/Library/Application Support/Vendor"));
    EXPECT_FALSE(safe("home/Library/CachesExtra/tool"));
    // Relative and empty paths are refused before any root comparison.
    EXPECT_FALSE(policy().isSafe("relative/Library/Caches/x"));
    EXPECT_FALSE(policy().isSafe(""));
}

TEST_F(OrphanSafetyPolicyTest, SystemItemsAndProtectedFragments) {
    // Names starting com.apple are refused in any case, yet com.applesauce.app passes, so the
    // match needs more than those letters alone.
    EXPECT_FALSE(safe("sys/Library/Caches/com.apple.foo"));
    EXPECT_FALSE(safe("sys/Library/Caches/COM.Apple.Bar"));
    EXPECT_FALSE(safe("home/Library/Logs/.GlobalPreferences.plist"));
    EXPECT_FALSE(safe("home/Library/Caches/.globalPREFERENCES.plist"));
    EXPECT_TRUE(safe("home/Library/Caches/com.applesauce.app"));
    // Fragments anywhere, in any case, even as the start of a longer name.
    EXPECT_FALSE(safe("home/Library/Caches/vendor/Library/Preferences/x.plist"));
    EXPECT_FALSE(safe("home/Library/Caches/vendor/library/PREFERENCES/x.plist"));
    EXPECT_FALSE(safe("sys/Library/Logs/x/Library/Mailboxes/y"));
}

TEST_F(OrphanSafetyPolicyTest, AllowedRootsCompareExactCase) {
    tree.folder("home/library/caches/tool");
    // Unlike the protected fragments, allowed roots match case for case, so a lowercase library or
    // caches component, or an uppercase LIBRARY, falls outside every root.
    EXPECT_FALSE(safe("home/library/caches/tool"));
    EXPECT_FALSE(safe("home/Library/caches/tool"));
    EXPECT_FALSE(safe("sys/LIBRARY/Logs/tool"));
}

TEST_F(OrphanSafetyPolicyTest, SymbolicLinksAreJudgedByTheirTargets) {
    tree.symlink("home/Library/Caches/keys", home + "/.ssh");
    tree.symlink("home/Library/Caches/key-file", home + "/.ssh/id_ed25519");
    tree.symlink("home/Library/Caches/prefs", sys + "/Library/Preferences");
    tree.folder("home/Library/Caches/vendor/Library/Preferences/stuff");
    tree.symlink("home/Library/Caches/nested", home + "/Library/Caches/vendor/Library/Preferences/stuff");
    tree.folder("home/Library/Caches/com.apple.hidden");
    tree.symlink("home/Library/Caches/innocent", home + "/Library/Caches/com.apple.hidden");
    tree.folder("home/Library/Caches/real-tool");
    tree.symlink("home/Library/Caches/tool-link", home + "/Library/Caches/real-tool");
    tree.symlink("home/Library/Caches/via-link", home + "/Library/Caches/keys");

    // keys and key-file lead into .ssh, outside every root; keys/id_ed25519 and via-link reach it
    // through one and two links.
    EXPECT_FALSE(safe("home/Library/Caches/keys"));
    EXPECT_FALSE(safe("home/Library/Caches/key-file"));
    EXPECT_FALSE(safe("home/Library/Caches/keys/id_ed25519"));
    EXPECT_FALSE(safe("home/Library/Caches/via-link"));
    // prefs leads to the system Preferences folder and is refused both as a target and with a file
    // name appended.
    EXPECT_FALSE(safe("home/Library/Caches/prefs"));
    EXPECT_FALSE(safe("home/Library/Caches/prefs/com.vendor.plist"));
    EXPECT_FALSE(safe("home/Library/Caches/nested")); // inside a cache, but a Preferences fragment
    // innocent has a harmless name, but its target is a com.apple item, so the target's own name
    // is checked as well.
    EXPECT_FALSE(safe("home/Library/Caches/innocent"));
    // A link whose target stays inside Caches and breaks no rule is accepted.
    EXPECT_TRUE(safe("home/Library/Caches/tool-link"));
}

TEST_F(OrphanSafetyPolicyTest, ALinkMustItselfLieWhereLeftoversMay) {
    // Removal takes the link itself: one outside the caches is not a leftover, wherever it leads.
    tree.folder("home/Library/Caches/x");
    tree.symlink("sys/etc/cache-link", home + "/Library/Caches/x");
    tree.symlink("home/Documents/link", home + "/Library/Caches/x");
    tree.symlink("home/Library/Caches/inside-link", home + "/Library/Caches/x");
    // All three links point into Caches, yet only the one that itself sits in Caches is safe.
    EXPECT_FALSE(safe("sys/etc/cache-link"));
    EXPECT_FALSE(safe("home/Documents/link"));
    EXPECT_TRUE(safe("home/Library/Caches/inside-link"));
    // Its folder's links still count: reached through a linked folder, it is where its folder really is.
    tree.symlink("home/Library/Caches/alias", home + "/Documents");
    // alias resolves to home/Documents, so alias/link is judged as home/Documents/link and
    // refused.
    EXPECT_FALSE(safe("home/Library/Caches/alias/link"));
}

TEST_F(OrphanSafetyPolicyTest, HomeReachedThroughALink) {
    tree.symlink("home-link", home);
    tree.symlink("home/Library/Caches/keys", home + "/.ssh");
    // The policy is built from the link's path, but its roots come back resolved, under the real
    // home.
    const OrphanSafetyPolicy linked(tree.path("home-link"), sys);
    EXPECT_EQ(linked.allowedRoots()[0], root + "/home/Library/Caches");
    EXPECT_TRUE(linked.isSafe(tree.path("home-link/Library/Caches/tool")));
    // Both spellings of a path under Caches pass, since each is compared after resolution.
    EXPECT_TRUE(linked.isSafe(tree.path("home/Library/Caches/tool")));
    // The .ssh link is refused whether it is reached through home-link or through the real home.
    EXPECT_FALSE(linked.isSafe(tree.path("home-link/Library/Caches/keys")));
    EXPECT_FALSE(linked.isSafe(tree.path("home/Library/Caches/keys/id_ed25519")));
}

TEST_F(OrphanSafetyPolicyTest, PathsWhoseLinksCannotAllBeFollowedAreNotSafe) {
    // Forty links, then one more: resolution would stop there and leave text that seems to lie in Caches.
    tree.symlink("outside/lib64", "/usr/lib64");
    // c1 leads to c2 and so on up to c40, which leads to outside; reaching outside/lib64 from c1
    // takes forty links to get to outside and a forty-first for lib64.
    for (int index = 1; index <= 40; ++index)
        tree.symlink("home/Library/Caches/c" + std::to_string(index),
                     index == 40 ? tree.path("outside") : "c" + std::to_string(index + 1));
    EXPECT_FALSE(safe("home/Library/Caches/c1/lib64"));
    EXPECT_FALSE(safe("home/Library/Caches/c1/anything"));  // c1 leads outside in any case
    EXPECT_TRUE(safe("home/Library/Caches/c40-free/tool")); // missing is fine: judged as written

    // A folder that the asking user cannot look into hides where its links lead.
    tree.folder("outside/tool");
    tree.symlink("home/Library/Caches/locked/lib", tree.path("outside"));
    const std::string hidden = tree.path("home/Library/Caches/locked/lib/tool");
    EXPECT_FALSE(policy().isSafe(hidden)); // who may look inside sees it leads outside
    // Mode 0 clears every permission bit on locked while this object lives, so a process without
    // privileges cannot search it to learn where lib leads.
    test::ScopedMode closed(tree.path("home/Library/Caches/locked"), 0);
    // The lambda maps safe to 1 and not safe to 0, so an exit status of 0 means the policy refused
    // the path it could not resolve.
    const int status = test::exitStatusWithoutPrivileges([&] { return policy().isSafe(hidden) ? 1 : 0; });
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(LeftoverRemovalPath, ResolvesTheFolderAndKeepsTheName) {
    test::FixtureTree tree;
    // real is resolved so that expected results hold no link from the scratch root.
    const std::string real = resolvingSymlinksInPath(tree.folder("real"));
    tree.symlink("alias", real);
    tree.symlink("real/link", "/etc");
    // Only the folder part is resolved: alias becomes real, while link, itself a link to /etc, is
    // kept as a name and not followed.
    EXPECT_EQ(leftoverRemovalPath(tree.path("alias/link")), real + "/link");
    // A trailing slash is dropped, and a final name that does not exist is still returned.
    EXPECT_EQ(leftoverRemovalPath(tree.path("alias/missing/")), real + "/missing");
    // A path with no final name, a relative path, and a final "." or ".." all give no result.
    EXPECT_EQ(leftoverRemovalPath("/"), std::nullopt);
    EXPECT_EQ(leftoverRemovalPath("relative/x"), std::nullopt);
    EXPECT_EQ(leftoverRemovalPath(tree.path("real/..")), std::nullopt);
    EXPECT_EQ(leftoverRemovalPath(tree.path("real/.")), std::nullopt);
}

} // namespace
} // namespace zn
