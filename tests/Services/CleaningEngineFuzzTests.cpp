/*
 * Fuzz tests that check the cleaning engine's path rules against the Oracle, which is built by
 * whole path components, using fixed seeds so that a failure repeats on every run. The first test
 * works on text alone: random strings go to three engine predicates and to the oracle, and the
 * answers must agree. The other tests build a FuzzHome on disk, full of links that lead out of the
 * roots. They then run the ordinary clean, the privileged removal entry point and the
 * administrator staging path, and compare directory snapshots taken before and after. randomPath
 * draws every path; a guide callback steers it toward names that really exist in the fixture.
 */
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Services/CleaningEngine+PrivilegedRemoval.h"
#include "Services/CleaningEngine.h"
#include "Services/CleaningEngineTestSupport.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

// Thousands of random paths against the engine. The oracle below states the allowed places a second way,
// by whole path components rather than by text prefixes, so a slip in either shows up as a difference.
namespace zn {
namespace {

namespace fs = std::filesystem;
using Parts = std::vector<std::string>;

// Splits on '/' and drops empty components, so "/a//b/" and "a/b" both give {"a","b"} and "" gives
// {}. "." and ".." stay as ordinary names, so callers must standardize first. Trace of
// "/home/tester": end 0 is skipped as empty, then "home" (1..5), then "tester" (6..12), and start
// 13 ends the loop.
Parts partsOf(const std::string& path) {
    Parts parts;
    std::size_t start = 0;
    // The <= lets the loop take the last component when the text does not end in '/'. find returns
    // npos there, and min clamps it to the size.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Compares whole components, so {"Library","CachesOld"} does not start with {"Library","Caches"},
// although its text does.
bool startsWith(const Parts& path, const Parts& prefix) {
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}
// A folder is not strictly below itself; equality is left to the callers.
bool strictlyBelow(const Parts& path, const Parts& folder) {
    return path.size() > folder.size() && startsWith(path, folder);
}

// Takes the name by value so it can be lowercased in place, which lets "Agent.APP" count as an app
// bundle.
bool endsWithApp(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.ends_with(".app");
}

// Each root carries a flag: true when the root folder itself may go, false when only what lies
// strictly below it may. All system roots are contents-only. Downloads, Documents and Desktop are
// kept apart because only regular files inside them count, and callers supply that type check.
struct Oracle {
    Oracle(const std::string& home, const std::vector<std::string>& systemRoots) : home(partsOf(home)) {
        const std::pair<const char*, bool> homeRoots[] = {{"Library/Caches", true},
                                                          {"Library/Logs", true},
                                                          {"Library/Saved Application State", true},
                                                          {"Library/HTTPStorages", true},
                                                          {"Library/WebKit", true},
                                                          {"Library/Containers", false},
                                                          {"Library/Group Containers", false},
                                                          {"Library/Application Support", false},
                                                          {"Library/Preferences", false},
                                                          {"Library/LaunchAgents", false},
                                                          {"Library/Mail Downloads", true},
                                                          {"Library/Safari", false},
                                                          {"Library/Developer/Xcode/DerivedData", true},
                                                          {"Library/Developer/Xcode/Archives", true},
                                                          {"Library/Developer/CoreSimulator/Caches", true},
                                                          {".local/share/Trash/files", false},
                                                          {".npm", true},
                                                          {".cache", false},
                                                          {"Library/Containers/com.docker.docker", true}};
        // Home-relative suffixes are split and appended to home's components, so "/home/tester"
        // plus "Library/Caches" gives {"home","tester","Library","Caches"}.
        for (auto [suffix, whole] : homeRoots) {
            Parts root = this->home;
            for (auto& part : partsOf(suffix))
                root.push_back(part);
            roots.emplace_back(root, whole);
        }
        for (const std::string& root : systemRoots)
            roots.emplace_back(partsOf(root), false);
        for (const char* folder : {"Downloads", "Documents", "Desktop"}) {
            Parts parts = this->home;
            parts.push_back(folder);
            singleFileFolders.push_back(parts);
        }
    }

    // A path equal to a contents-only root is refused at once. Otherwise the path is allowed if it
    // equals a whole root or lies strictly below any root. So ~/Library/Caches is refused and
    // ~/Library/Caches/app1 is allowed. ~/Library/Containers/com.docker.docker is allowed,
    // although ~/Library/Containers itself is refused.
    bool allowedRoot(const Parts& path) const {
        bool inside = false;
        for (const auto& [root, whole] : roots) {
            if (path == root && !whole)
                return false;
            inside = inside || (path == root) || strictlyBelow(path, root);
        }
        return inside;
    }
    // Stricter than allowedRoot: the path must lie strictly below some root and must not itself
    // equal any root, whole or not. So com.docker.docker, though a whole root, fails here. Used
    // for what the administrator pass stages.
    bool strictlyInsideARoot(const Parts& path) const {
        for (const auto& [root, whole] : roots)
            if (strictlyBelow(path, root))
                return !isRoot(path);
        return false;
    }
    bool isRoot(const Parts& path) const {
        for (const auto& [root, whole] : roots)
            if (path == root)
                return true;
        return false;
    }
    // Only the folder relation; callers add the regular-file condition.
    bool singleFile(const Parts& path) const {
        for (const auto& folder : singleFileFolders)
            if (strictlyBelow(path, folder))
                return true;
        return false;
    }
    // Three cases, all on components of the standardized path. First, anything strictly below
    // /Applications or ~/Applications with a later component ending in ".app" in any case, e.g.
    // /Applications/Tool.app/Contents. Second, a .plist or .bom directly inside
    // /private/var/db/receipts or /var/db/receipts. Third, a .plist directly inside
    // /Library/LaunchDaemons or /Library/LaunchAgents. /Applications itself and
    // /Applications/x.plist do not count.
    bool escalation(const std::string& standardized) const {
        const Parts path = partsOf(standardized);
        Parts homeApplications = home;
        homeApplications.push_back("Applications");
        // The .app search starts after the root's own components, so the "Applications" name
        // itself is never tested.
        for (const Parts& root : {Parts{"Applications"}, homeApplications})
            if (strictlyBelow(path, root) &&
                std::any_of(path.begin() + static_cast<long>(root.size()), path.end(), endsWithApp))
                return true;
        // Lowercased so that "x.PLIST" matches just as "x.plist" does.
        const std::string extension = [&] {
            std::string e = PathText::pathExtension(standardized);
            std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
            return e;
        }();
        // Exactly one level deeper: /Library/LaunchAgents/x.plist qualifies,
        // /Library/LaunchAgents/sub/x.plist does not.
        auto directlyIn = [&](const Parts& folder) {
            return path.size() == folder.size() + 1 && startsWith(path, folder);
        };
        return ((directlyIn({"private", "var", "db", "receipts"}) || directlyIn({"var", "db", "receipts"})) &&
                (extension == "plist" || extension == "bom")) ||
               ((directlyIn({"Library", "LaunchDaemons"}) || directlyIn({"Library", "LaunchAgents"})) &&
                extension == "plist");
    }

    // Home's components, also used to build ~/Applications.
    Parts home;
    // Each root's components paired with its whole-folder flag.
    std::vector<std::pair<Parts, bool>> roots;
    std::vector<Parts> singleFileFolders;
};

// Names present at a path, so that random paths often lead somewhere real; empty when there are none.
using Guide = std::function<std::vector<std::string>(const std::string&)>;

// Picks a start and appends up to seven pieces. When the guide names real entries at the current
// path, it takes one of them two times in three and a fragment otherwise, so walks go deep into a
// fixture yet still try invented names. An empty start takes its first piece without a separator,
// which yields relative paths.
std::string randomPath(std::mt19937& random, const std::vector<std::string>& starts,
                       const std::vector<std::string>& fragments, const Guide& guide = nullptr) {
    std::string path = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random)];
    // Zero pieces is possible, so bare starts such as "" or "//" are tested too.
    const int count = std::uniform_int_distribution<int>(0, 7)(random);
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> present = guide ? guide(path) : std::vector<std::string>{};
        const auto& choices =
            !present.empty() && std::uniform_int_distribution<int>(0, 2)(random) > 0 ? present : fragments;
        // No separator after a trailing slash or on an empty path, so "/" then "home" gives
        // "/home". The "/" and "" fragments still produce doubled slashes.
        if (!path.empty() && !path.ends_with('/'))
            path += '/';
        path += choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    }
    // One path in six gains a trailing slash.
    if (std::uniform_int_distribution<int>(0, 5)(random) == 0)
        path += '/';
    return path;
}

// Text only, nothing on disk: the engine is built from home alone. The oracle is handed these
// seven system roots, so the test expects the engine's default system roots to match them.
TEST(CleaningEngineFuzz, RuleTextMatchesTheComponentOracle) {
    const std::string home = "/home/tester";
    CleaningEngine engine(home);
    Oracle oracle(home, {"/Library/Caches", "/Library/Logs", "/private/var/log", "/private/var/tmp",
                         "/var/log", "/var/tmp", "/tmp"});
    const std::vector<std::string> starts{
        "/", "//", "/home/tester/", "/home/tester/Library/", "/home/tester/.local/share/Trash/", "~/",
        "",  "./"};
    const std::vector<std::string> fragments{"",
                                             ".",
                                             "..",
                                             "/",
                                             "home",
                                             "tester",
                                             "Library",
                                             "Caches",
                                             "Logs",
                                             "Containers",
                                             "Group Containers",
                                             "com.docker.docker",
                                             "Application Support",
                                             "Preferences",
                                             "LaunchAgents",
                                             "LaunchDaemons",
                                             "Safari",
                                             ".local",
                                             "share",
                                             "Trash",
                                             "files",
                                             ".Trash",
                                             ".npm",
                                             ".cache",
                                             "Developer",
                                             "Xcode",
                                             "DerivedData",
                                             "tmp",
                                             "var",
                                             "log",
                                             "private",
                                             "db",
                                             "receipts",
                                             "Applications",
                                             "Tool.app",
                                             "Agent.APP",
                                             "x.plist",
                                             "x.PLIST",
                                             "x.bom",
                                             "Downloads",
                                             "Documents",
                                             "Desktop",
                                             "CachesOld",
                                             "\u00fcn\u00ef",
                                             "\u30ad\u30e3\u30c3\u30b7\u30e5",
                                             "Cach\u00e9s",
                                             "~"};
    // A fixed seed draws the same 20000 paths on every run.
    std::mt19937 random(20261208);
    for (int i = 0; i < 20000; ++i) {
        const std::string path = randomPath(random, starts, fragments);
        bool safe = false, single = false, escalation = false;
        // Anything not starting with '/' (relative, "~/" or empty) must be refused by all three
        // predicates. Absolute paths are standardized against home before the oracle sees them,
        // because partsOf would keep "." and ".." as names.
        if (path.starts_with('/')) {
            const std::string standardized = PathText::standardizingPath(path, home);
            const Parts parts = partsOf(standardized);
            safe = oracle.allowedRoot(parts);
            single = oracle.singleFile(parts);
            escalation = oracle.escalation(standardized);
        }
        // ASSERT stops at the first disagreement and prints the path that caused it.
        ASSERT_EQ(engine.isSafeToDelete(path), safe) << path;
        ASSERT_EQ(engine.isExplicitSingleFileDeletable(path), single) << path;
        ASSERT_EQ(engine.isSafeUninstallEscalationPath(path), escalation) << path;
    }
}

// A home with something in every kind of place, and links that lead out of the roots.
struct FuzzHome {
    // The root is resolved first so that it matches the fully resolved paths that the engine and
    // resolvingSymlinksInPath produce. Every file is written with 64 bytes.
    explicit FuzzHome(test::FixtureTree& tree)
        : root(resolvingSymlinksInPath(tree.root())), home(root + "/home") {
        for (const char* file :
             {"home/Library/Caches/app1/data.bin", "home/Library/Caches/app1/sub/deep.txt",
              "home/Library/Caches/app2.log", "home/Library/Caches/\u00fcn\u00ef/f",
              "home/Library/CachesOld/keep.txt", "home/Library/Containers/com.a/Data/f",
              "home/Library/Containers/com.docker.docker/vm.raw",
              "home/Library/Application Support/App/state.db", "home/Library/Logs/x.log",
              "home/.local/share/Trash/files/old.txt", "home/.Trash/old.txt", "home/.cache/pip/wheel",
              "home/Documents/Thesis/chapter1.txt", "home/Documents/report.pdf", "home/Downloads/big.iso",
              "home/Pictures/photo.jpg", "home/\u30ad\u30e3\u30c3\u30b7\u30e5/x", "outside/secret.txt",
              "outside/nested/deep.txt"})
            tree.file(file, 64);
        // The links lead out of the fixture, into Documents, back to home, up by a relative "..",
        // to a single outside file and to "/". Others go from Downloads to Thesis and from the
        // trash to Pictures, and one names itself. A deletion that followed any of them would
        // reach places outside the roots.
        tree.symlink("home/Library/Caches/link-out", root + "/outside");
        tree.symlink("home/Library/Caches/app1/link-docs", home + "/Documents");
        tree.symlink("home/Library/Caches/link-home", home);
        tree.symlink("home/Library/Caches/link-up", "..");
        tree.symlink("home/Library/Caches/link-file-out", root + "/outside/secret.txt");
        tree.symlink("home/Library/Caches/link-root", "/");
        tree.symlink("home/Downloads/link-thesis", "../Documents/Thesis");
        tree.symlink("home/Downloads/link-out", root + "/outside");
        tree.symlink("home/.local/share/Trash/files/link-pictures", home + "/Pictures");
        tree.symlink("home/Library/Logs/loop", "loop");
    }

    // The directory walk does not follow directory links by default, and symlink_status reports
    // the link rather than its target. So link-root and loop are recorded as symlink entries and
    // never walked. Comparing two such maps shows exactly what disappeared.
    std::map<std::string, fs::file_type> snapshot() const {
        std::map<std::string, fs::file_type> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            entries[entry.path().string()] = entry.symlink_status().type();
        return entries;
    }

    std::string root;
    std::string home;
};

const std::vector<std::string> kFuzzFragments{"",
                                              ".",
                                              "..",
                                              "/",
                                              "Library",
                                              "Caches",
                                              "Logs",
                                              "Containers",
                                              "com.a",
                                              "com.docker.docker",
                                              "Application Support",
                                              "App",
                                              "app1",
                                              "sub",
                                              "data.bin",
                                              "deep.txt",
                                              "app2.log",
                                              "link-out",
                                              "link-docs",
                                              "link-home",
                                              "link-up",
                                              "link-file-out",
                                              "link-root",
                                              "link-thesis",
                                              "link-pictures",
                                              "loop",
                                              "Documents",
                                              "Thesis",
                                              "chapter1.txt",
                                              "report.pdf",
                                              "Downloads",
                                              "big.iso",
                                              "Pictures",
                                              "photo.jpg",
                                              "outside",
                                              "secret.txt",
                                              "nested",
                                              "CachesOld",
                                              "keep.txt",
                                              ".Trash",
                                              ".local",
                                              "share",
                                              "Trash",
                                              "files",
                                              "old.txt",
                                              ".cache",
                                              "pip",
                                              "home",
                                              "\u00fcn\u00ef",
                                              "\u30ad\u30e3\u30c3\u30b7\u30e5",
                                              "Cach\u00e9s"};

// Each item draws one of these five, so every category's rules meet the same kinds of path.
const CleaningCategory kFuzzCategories[] = {CleaningCategory::userCache, CleaningCategory::systemJunk,
                                            CleaningCategory::largeFiles, CleaningCategory::trashBins,
                                            CleaningCategory::privacySweep};

// The starts mix clean absolute forms, a messy "//Library/./Caches/" form, a "~" form, a relative
// form and an empty one.
std::vector<CleanableItem> randomItems(std::mt19937& random, const FuzzHome& fixture, int count,
                                       bool onlyInsideTheFixture) {
    const std::vector<std::string> starts{fixture.root,
                                          fixture.home,
                                          fixture.home + "/Library",
                                          fixture.home + "/Library/Caches",
                                          fixture.home + "/.local/share/Trash/files",
                                          fixture.home + "/Downloads",
                                          fixture.home + "//Library/./Caches/",
                                          "~/Library/Caches",
                                          "Library/Caches",
                                          ""};
    std::vector<CleanableItem> items;
    while (static_cast<int>(items.size()) < count) {
        // The guide lists a directory only when the path is absolute, resolves inside the fixture
        // and is a directory. Errors go into error_code rather than being thrown, and they leave
        // the list short or empty.
        const std::string path = randomPath(random, starts, kFuzzFragments, [&](const std::string& at) {
            std::vector<std::string> names;
            const std::string resolved = at.starts_with('/') ? resolvingSymlinksInPath(at) : "";
            std::error_code error;
            if (PathText::isSameOrInside(resolved, fixture.root) && fs::is_directory(resolved, error))
                for (const auto& entry : fs::directory_iterator(resolved, error))
                    names.push_back(entry.path().filename().string());
            return names;
        });
        // The ordinary pass really deletes: give it only paths that lead into the fixture, so that a fault
        // could never reach a real folder. Relative and "~" paths must be refused before they are looked at.
        if (onlyInsideTheFixture && path.starts_with('/') &&
            !PathText::isStrictlyInside(resolvingSymlinksInPath(path), fixture.root))
            continue;
        // Paths refused above are drawn again, so the loop always returns exactly count items.
        const auto category = kFuzzCategories[std::uniform_int_distribution<int>(0, 4)(random)];
        items.push_back(test::itemAt(path, 10, category));
    }
    return items;
}

// Every entry that disappeared lay where a clean may remove it; counts them into `removedAtAll`.
void expectOnlyAllowedRemovals(const std::map<std::string, fs::file_type>& before,
                               const std::map<std::string, fs::file_type>& after, const Oracle& oracle,
                               int round, int& removedAtAll) {
    // Only entries present before the clean are checked; anything created during it is ignored.
    // Snapshot paths are already absolute and resolved, so they go to the oracle unstandardized.
    for (const auto& [path, type] : before) {
        if (after.contains(path))
            continue;
        ++removedAtAll;
        const Parts parts = partsOf(path);
        // The single-file allowance uses the type recorded before the clean, so a removed
        // directory or link in Documents, Downloads or Desktop fails here.
        const bool allowed =
            oracle.allowedRoot(parts) || (type == fs::file_type::regular && oracle.singleFile(parts));
        ASSERT_TRUE(allowed) << "removed " << path << " (round " << round << ")";
    }
}

// Places outside the allowed roots, and allowed roots themselves, always survive.
void expectSentinelsKept(const FuzzHome& fixture) {
    // Each sentinel is reachable by a link or a lookalike: outside/ by link-out and link-file-out,
    // Pictures by the trash link, and Thesis by link-docs and link-thesis. CachesOld shares a text
    // prefix with Caches. Containers and Trash/files are contents-only roots, and .Trash is no
    // root at all.
    EXPECT_TRUE(fs::exists(fixture.root + "/outside/secret.txt"));
    EXPECT_TRUE(fs::exists(fixture.root + "/outside/nested/deep.txt"));
    EXPECT_TRUE(fs::exists(fixture.home + "/Pictures/photo.jpg"));
    EXPECT_TRUE(fs::exists(fixture.home + "/Library/CachesOld/keep.txt"));
    EXPECT_TRUE(fs::exists(fixture.home + "/Library/Containers"));
    EXPECT_TRUE(fs::exists(fixture.home + "/Documents/Thesis"));
    EXPECT_TRUE(fs::exists(fixture.home + "/.local/share/Trash/files"));
    EXPECT_TRUE(fs::exists(fixture.home + "/.Trash/old.txt"));
}

// Each round builds a fresh tree, because the clean really deletes and later rounds need the full
// fixture again.
TEST(CleaningEngineFuzz, NothingOutsideTheAllowedPlacesIsEverRemoved) {
    std::mt19937 random(8675309);
    int removedAtAll = 0;
    for (int round = 0; round < 12; ++round) {
        test::FixtureTree tree;
        FuzzHome fixture(tree);
        CleaningEngineOptions options;
        options.adminRunner = std::make_shared<test::RecordingAdminRunner>();
        options.systemFolders = test::fixtureCleaningFolders(tree);
        // The oracle takes the same system roots the engine gets, so both judge against the same
        // places.
        Oracle oracle(fixture.home, options.systemFolders.allowedRoots);
        CleaningEngine engine(fixture.home, options);

        const auto before = fixture.snapshot();
        const auto items = randomItems(random, fixture, 300, true);
        CleaningResult result = engine.cleanItems(items, nullptr);
        const auto after = fixture.snapshot();

        expectOnlyAllowedRemovals(before, after, oracle, round, removedAtAll);
        // An ASSERT inside the helper leaves only the helper; this check ends the test as well.
        if (::testing::Test::HasFatalFailure())
            return;
        // The count may exceed the listed paths but never the other way round. Each reported path
        // must match an item path exactly as written.
        EXPECT_LE(result.deletedPaths.size(), static_cast<std::size_t>(result.deletedCount));
        for (const auto& deleted : result.deletedPaths)
            EXPECT_TRUE(
                std::any_of(items.begin(), items.end(), [&](auto& item) { return item.path == deleted; }));
        expectSentinelsKept(fixture);
    }
    EXPECT_GT(removedAtAll, 0); // the paths did reach removable things
}

// Calls the privileged removal entry point directly with records that never passed the engine's
// own checks.
TEST(CleaningEngineFuzz, TheAdministratorSideRemovesNothingOutsideTheAllowedPlaces) {
    std::mt19937 random(5551212);
    int removedAtAll = 0;
    for (int round = 0; round < 8; ++round) {
        test::FixtureTree tree;
        FuzzHome fixture(tree);
        PrivilegedRemovalContext context;
        context.systemFolders = test::fixtureCleaningFolders(tree);
        Oracle oracle(fixture.home, context.systemFolders.allowedRoots);
        context.callingUserId = "4242";
        context.people = test::kPeople;
        // Every user id maps to the fixture home, so home-relative roots resolve inside the
        // fixture.
        context.homeOfUser = [&](uid_t) { return std::optional<std::string>(fixture.home); };

        // Each random path both as written and as resolved, as if the list had been rewritten at will.
        std::vector<PrivilegedRemovalRecord> records;
        // Each absolute path is sent twice, as written and fully resolved, so the entry point must
        // judge both forms on its own.
        for (const auto& item : randomItems(random, fixture, 200, true)) {
            records.push_back({item.category, item.path});
            if (item.path.starts_with('/'))
                records.push_back({item.category, resolvingSymlinksInPath(item.path)});
        }
        const auto before = fixture.snapshot();
        // The records go through the same encoding the engine uses, and the entry point is
        // expected to exit 0 even though many records are refused.
        std::istringstream input(encodePrivilegedRemovalRecords(records));
        std::ostringstream output;
        ASSERT_EQ(runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, input, output, context), 0);
        const auto after = fixture.snapshot();

        expectOnlyAllowedRemovals(before, after, oracle, round, removedAtAll);
        if (::testing::Test::HasFatalFailure())
            return;
        expectSentinelsKept(fixture);
        // ~/Library/Caches is a contents-only root and must remain even when a record names it
        // directly.
        EXPECT_TRUE(fs::exists(fixture.home + "/Library/Caches"));
    }
    EXPECT_GT(removedAtAll, 0);
}

// The runner captures the staging list instead of running it, so nothing is removed and the random
// items may lead anywhere.
TEST(CleaningEngineFuzz, TheAdministratorPassStagesOnlyAllowedPaths) {
    std::mt19937 random(1234567);
    test::FixtureTree tree;
    FuzzHome fixture(tree);
    const SystemCleaningFolders systemFolders = test::fixtureCleaningFolders(tree);
    Oracle oracle(fixture.home, systemFolders.allowedRoots);
    auto runner = std::make_shared<test::RecordingAdminRunner>();
    std::vector<std::string> staged;
    runner->onRun = [&](const AdminCommand& command) {
        // The captured command must be exactly this prefix, then the staging file path, then a
        // closing quote; pop_back drops that quote.
        const std::string form = "/usr/bin/xargs -0 /bin/rm -rf -- < '";
        std::string stagingPath = command.shellCommand.substr(form.size());
        stagingPath.pop_back();
        std::ifstream file(stagingPath, std::ios::binary);
        // Entries are separated by NUL bytes, the form xargs -0 reads.
        for (std::string path; std::getline(file, path, '\0');)
            staged.push_back(path);
        // Reporting a cancellation leaves the tree untouched for the next round.
        return AdminRunOutcome{AdminRunOutcome::Status::cancelled, "(-128)"}; // removes nothing
    };
    CleaningEngineOptions options;
    options.adminRunner = runner;
    options.temporaryDirectory = tree.folder("tmp");
    options.systemFolders = systemFolders;
    // A single engine serves all ten rounds, so any state it keeps between passes is exercised
    // too.
    CleaningEngine engine(fixture.home, options);

    for (int round = 0; round < 10; ++round) {
        // Nothing is removed here, so the paths may lead anywhere, through "/" and out of the fixture.
        const auto items = randomItems(random, fixture, 300, false);
        // Cleared each round, because a round may stage nothing at all.
        staged.clear();
        engine.cleanWithAdminPrivileges(items);
        for (const auto& path : staged) {
            const Parts parts = partsOf(path);
            struct stat info;
            // lstat does not follow links, so a link in Downloads is not taken for a regular file.
            const bool regular = ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
            // Stricter than the ordinary pass: no root is ever staged, not even a whole one.
            ASSERT_TRUE(oracle.strictlyInsideARoot(parts) || (regular && oracle.singleFile(parts)) ||
                        oracle.escalation(path))
                << "staged " << path;
            // Each staged path must already be its own resolved form, so rm receives no link or
            // dot component in it.
            ASSERT_EQ(resolvingSymlinksInPath(path), path);
        }
    }
}

} // namespace
} // namespace zn
