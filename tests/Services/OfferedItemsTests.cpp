#include "Logic/Removal/CleaningPathRules.h"
#include "Platform/core/Files/PathResolution.h"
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
    // Each target as a folder holding 4 KB; the targets with their categories.
    std::vector<std::pair<CleaningCategory, std::string>> layOutEveryFixedTarget() {
        std::vector<std::pair<CleaningCategory, std::string>> targets;
        for (CleaningCategory category : allCleaningCategories())
            for (const std::string& target : scanner.fixedTargets(category)) {
                tree.file(target.substr(tree.root().size() + 1) + "/content", 4096);
                targets.emplace_back(category, target);
            }
        return targets;
    }
};

TEST_F(OfferedItems, EveryScannersTableLiesWhereItsCategoryCleansAndNothingAroundIt) {
    const auto targets = layOutEveryFixedTarget();
    ASSERT_GE(targets.size(), 20u);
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
    layOutEveryFixedTarget();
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

} // namespace
} // namespace zn
