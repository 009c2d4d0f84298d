#include "Logic/Removal/CleaningPathRules.h"
#include "Logic/Removal/NamedTargets.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Services/CleaningEngine.h"
#include "Services/CleaningEngineTestSupport.h"
#include "Services/ScanEngine.h"
#include "support/FakeVolumeInfo.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"
#include "support/ResultQueries.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

std::string printing(const std::string& text) {
    return "#!/bin/sh\nprintf '%s\\n' '" + text + "'\n";
}

// A home holding every file and folder the scanners offer by name, and the engines that scan and clean it
// sharing what the scans accepted of the package tools' answers.
class OfferedItems : public ::testing::Test {
protected:
    test::FixtureTree tree;
    std::string home = tree.folder("home");
    std::shared_ptr<ToolCacheFolders> toolCaches = std::make_shared<ToolCacheFolders>();
    ScanEngine scanner{home, scanOptions()};

    ScanEngineOptions scanOptions() {
        ScanEngineOptions options = test::fixtureEngineOptions(tree);
        options.volumeInfo = std::make_shared<test::FakeVolumeInfo>();
        options.toolCacheFolders = toolCaches;
        return options;
    }
    CleaningEngineOptions cleanOptions() {
        CleaningEngineOptions options;
        options.adminRunner = std::make_shared<test::RecordingAdminRunner>();
        options.temporaryDirectory = tree.folder("tmp");
        options.systemFolders = test::fixtureCleaningFolders(tree);
        options.people = test::kPeople;
        options.toolCacheFolders = toolCaches;
        return options;
    }
    // Each folder the scanners offer by name, holding 4 KB; the folders with their categories.
    std::vector<std::pair<CleaningCategory, std::string>> layOutEveryNamedTarget() {
        const auto targets = namedTargets(home);
        for (const auto& [category, target] : targets)
            tree.file(target.substr(tree.root().size() + 1) + "/content", 4096);
        return targets;
    }
};

TEST_F(OfferedItems, EveryNamedFolderIsRemovableWholeAndNothingAroundIt) {
    const auto targets = layOutEveryNamedTarget();
    ASSERT_EQ(targets.size(), 17u);
    const CleaningPathRules rules(resolvingSymlinksInPath(home), OtherPeople(::getuid(), test::kPeople),
                                  test::fixtureCleaningFolders(tree));
    for (const auto& [category, target] : targets) {
        const auto refusal = rules.refusalInOrdinaryPass(category, resolvingSymlinksInPath(target));
        EXPECT_FALSE(refusal) << rawValue(category) << ": " << target << " "
                              << (refusal ? refusalPhrase(*refusal) : "");
    }

    // Each exactly as named: the folders around them hold settings, keys and models.
    tree.file("home/.ollama/models/blobs/model", 10);
    tree.textFile("home/.docker/config.json", "{\"auths\":{}}");
    for (const std::string relative : {".ollama", ".ollama/models", ".lmstudio", ".docker",
                                       ".docker/config.json", ".docker/buildx", "Library/pnpm"})
        EXPECT_EQ(rules.refusalInOrdinaryPass(CleaningCategory::aiApps,
                                              resolvingSymlinksInPath(home + "/" + relative)),
                  CleaningRefusal::outsideCleanedPlaces)
            << relative;
}

TEST_F(OfferedItems, ScanningTickingAllAndCleaningLeavesNothingOffered) {
    layOutEveryNamedTarget();
    // Package tools that answer with caches outside every place the categories clean.
    const std::string pnpmStore = tree.folder("home/.local/share/pnpm/store/v3");
    tree.file("home/.local/share/pnpm/store/v3/files/00/blob", 4096);
    tree.executable("system/usr/local/bin/pnpm", printing(pnpmStore));
    const std::string brewCache = tree.folder("system/opt/homebrew/Library/Caches/Homebrew");
    tree.file("system/opt/homebrew/Library/Caches/Homebrew/downloads/bottle.tar.gz", 4096);
    tree.executable("system/opt/homebrew/bin/brew", printing(brewCache));
    CleaningEngine cleaner(home, cleanOptions());

    for (CleaningCategory category : scannableCategories()) {
        const CategoryResult scanned = scanner.scanCategory(category);
        const CleaningResult cleaned = cleaner.cleanItems(scanned.items, nullptr);
        EXPECT_TRUE(cleaned.errors.empty()) << rawValue(category) << ": " << cleaned.errors.front();
        EXPECT_TRUE(cleaned.deferredToAdmin.empty()) << rawValue(category);
        EXPECT_EQ(test::pathsOf(scanner.scanCategory(category)), std::vector<std::string>{})
            << rawValue(category);
    }
    EXPECT_FALSE(test::exists(pnpmStore));
    EXPECT_FALSE(test::exists(brewCache));

    // An answer is the scan's word, not the item's: once a scan no longer hears it, the folder stays.
    tree.file("home/.local/share/pnpm/store/v3/files/00/blob", 4096);
    tree.executable("system/usr/local/bin/pnpm", "#!/bin/sh\nexit 1\n");
    scanner.scanNodeCache();
    CleanableItem stale = test::itemAt(pnpmStore, 4096, CleaningCategory::nodeCache);
    EXPECT_EQ(cleaner.cleanItems({stale}, nullptr).refused,
              (std::vector<RefusedItem>{{pnpmStore, CleaningRefusal::outsideCleanedPlaces}}));
    EXPECT_TRUE(test::exists(pnpmStore));
}

// npm's answer comes from the user's own settings (`cache=` in ~/.npmrc), which anyone may mistype: the scan
// offers it, and the clean takes it, only as npm's cache.
TEST_F(OfferedItems, APackageToolsAnswerIsCleanedOnlyAsThatToolsCache) {
    tree.textFile("home/.config/user-dirs.dirs", "# xdg-user-dirs\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n"
                                                 "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    const std::string npm = "system/usr/local/bin/npm";
    CleaningEngine cleaner(home, cleanOptions());
    const auto offeredWhenNpmSays = [&](const std::string& answer) {
        tree.executable(npm, printing(answer));
        return test::pathsOf(scanner.scanNodeCache());
    };
    const auto cleanAsNpmsCache = [&](const std::string& folder) {
        return cleaner.cleanItems({test::itemAt(folder, 4096, CleaningCategory::nodeCache)}, nullptr).refused;
    };

    // The user's own data, whatever it holds: refused by the scan, and kept by a clean of the same path.
    for (const std::string file :
         {".ssh/id_ed25519", ".gnupg/pubring.kbx", ".local/share/keyrings/login.keyring",
          ".mozilla/firefox/abc.default/places.sqlite", ".password-store/mail.gpg", ".config/app/settings.ini",
          "Pictures/cat.jpg", "Music/song.ogg", "Tunes/npm-cache/_cacache/index-v5/00", "work/app/package.json"}) {
        tree.file("home/" + file, 4096);
        const std::string folder = PathText::deletingLastPathComponent(home + "/" + file);
        const std::string answer = file.starts_with("work") ? folder : home + "/" + file.substr(0, file.find('/'));
        EXPECT_EQ(offeredWhenNpmSays(answer), std::vector<std::string>{}) << answer;
        EXPECT_FALSE(cleanAsNpmsCache(folder).empty()) << folder;
        EXPECT_TRUE(test::exists(home + "/" + file)) << file;
    }
    // Laid out as npm's cache, still none of them: nor the folders that hold the settings and the data,
    // even when empty, nor a control character, after which the checks would read another path.
    for (const std::string folder : {".ssh", "Pictures", "Tunes/npm-cache", ".config", ".local/share"}) {
        tree.file("home/" + folder + "/_cacache/index-v5/00", 4096);
        EXPECT_EQ(offeredWhenNpmSays(home + "/" + folder), std::vector<std::string>{}) << folder;
    }
    tree.executable(npm, "#!/bin/sh\nprintf '" + home + "/\\000x\\n'\n");
    EXPECT_EQ(test::pathsOf(scanner.scanNodeCache()), std::vector<std::string>{});

    const std::string custom = home + "/dev/npm-cache";
    // A cache folder of npm's own layout, named by the same setting, goes; pnpm's store in ~/.local/share
    // and Yarn's cache in ~/.cache too.
    for (const std::string file : {"_cacache/index-v5/00/ab", "_cacache/content-v2/sha512/00/cd", "_logs/a.log",
                                   "_npx/1a2b/package.json", "_update-notifier-last-checked"})
        tree.file("home/dev/npm-cache/" + file, 4096);
    EXPECT_EQ(offeredWhenNpmSays(custom), std::vector<std::string>{custom});
    EXPECT_EQ(cleanAsNpmsCache(custom), std::vector<RefusedItem>{});
    EXPECT_FALSE(test::exists(custom));

    // The clean looks again: a file the user put there since the scan keeps the folder whole.
    tree.file("home/dev/npm-cache/_cacache/index-v5/00/ab", 4096);
    EXPECT_EQ(offeredWhenNpmSays(custom), std::vector<std::string>{custom});
    tree.textFile("home/dev/npm-cache/notes.txt", "mine");
    EXPECT_EQ(cleanAsNpmsCache(custom),
              (std::vector<RefusedItem>{{custom, CleaningRefusal::noLongerAToolCache}}));
    EXPECT_TRUE(test::exists(custom + "/notes.txt"));

    tree.file("home/.local/share/pnpm/store/v3/files/00/blob", 4096);
    tree.folder("home/.local/share/pnpm/store/v3/tmp");
    tree.executable("system/usr/local/bin/pnpm", printing(home + "/.local/share/pnpm/store/v3"));
    tree.file("home/.cache/yarn/v6/npm-left-pad-1.3.0-5b8a3a7765dfe001261dde915589e782f8c94d1e-integrity/x", 4096);
    tree.folder("home/.cache/yarn/v6/.tmp");
    tree.executable("system/usr/local/bin/yarn", printing(home + "/.cache/yarn/v6"));
    tree.executable(npm, "#!/bin/sh\nexit 1\n");
    const CategoryResult scanned = scanner.scanNodeCache();
    EXPECT_EQ(test::pathsOf(scanned), (std::vector<std::string>{home + "/.cache/yarn/v6",
                                                                 home + "/.local/share/pnpm/store/v3"}));
    EXPECT_EQ(cleaner.cleanItems(scanned.items, nullptr).refused, std::vector<RefusedItem>{});
    EXPECT_FALSE(test::exists(home + "/.local/share/pnpm/store/v3"));
    EXPECT_TRUE(test::exists(home + "/.local/share/pnpm/store"));
}

} // namespace
} // namespace zn
