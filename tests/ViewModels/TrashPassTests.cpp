/*
 * Runs trashDirectly with lambda movers that report a fixed outcome. This isolates how the pass
 * sorts each input path into the trashed, refused, failed or Trash failure lists.
 */
#include "Platform/core/Removal/FolderNesting.h"
#include "ViewModels/TrashPass.h"
#include "support/FixtureTree.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(TrashPass, AProtectedPlaceIsRefusedAsItsMoveComes) {
    test::FixtureTree tree;
    const std::string home = tree.folder("home");
    const std::string holder = tree.folder("home/Library/Caches/ZorblaxVictim");
    const std::string file = tree.file("home/Library/Caches/com.acme.zorblax.db", 1);
    std::vector<std::string> moved;
    const TrashMover record = [&](const std::string& path, Trash::EntriesOfOthers) {
        moved.push_back(path);
        return Trash::Outcome{true, 0, path, false, {}};
    };
    // The protected list holds a path inside holder, so holder is refused. Home is refused as
    // well. Only the plain file reaches the mover.
    const RemovalPathRules rules(home, "", {holder + "/sub", ""});

    const TrashPassOutcome outcome = trashDirectly({holder, file, home}, record, false, rules);
    EXPECT_EQ(moved, std::vector<std::string>{file});
    EXPECT_EQ(outcome.trashed, std::vector<std::string>{file});
    // Refused paths are never passed to the mover, and they keep their input order.
    EXPECT_EQ(outcome.refused, (std::vector<std::string>{holder, home}));
}

// A tree too deep to check stays, told with why, and is no business of the administrator pass.
TEST(TrashPass, ATreeTooDeepToCheckStaysNamedWithWhy) {
    test::FixtureTree tree;
    const std::string home = tree.folder("home");
    const std::string deep = tree.folder("home/Library/Caches/com.acme.deep");
    const TrashMover tooDeep = [](const std::string&, Trash::EntriesOfOthers) {
        return Trash::Outcome{false, kTooDeepToCheck, {}, false, {}};
    };
    // Even with the third argument true, a too-deep outcome goes to trashFailures with its code.
    // It does not go to failed or to the administrator candidates.
    const TrashPassOutcome outcome =
        trashDirectly({deep}, tooDeep, true, RemovalPathRules(home, "", {home + "/none", ""}));
    EXPECT_EQ(outcome.trashFailures, std::vector<std::string>{deep});
    EXPECT_EQ(outcome.trashFailureCauses, std::vector<int>{kTooDeepToCheck});
    EXPECT_TRUE(outcome.administratorCandidates.empty());
    EXPECT_TRUE(outcome.failed.empty());
}

} // namespace
} // namespace zn
