/*
 * Checks, with and without a separate data home, that what Trash moves shows up in the scan's
 * Trash category. Each item is named after what was moved and sits in the home Trash's files
 * folder. Cleaning them must empty both its files and info folders, while a file under
 * home/.Trash, which is a different folder from that Trash, must survive.
 */
#include "Platform/core/Removal/HomeTrash.h"
#include "Platform/core/Removal/Trash.h"
#include "Services/CleaningEngine.h"
#include "Services/ScanEngine.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zn {
namespace {

// Sorted names of a folder's entries. With the error_code overload, a missing folder gives an
// empty list instead of throwing.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the uninstaller moves to the Trash, the Trash category offers, and its clean leaves nothing behind:
// neither the files nor their records.
TEST(TrashCategory, OffersAndEmptiesWhatTheTrashMoveFilled) {
    // Runs once with the default data location and once with a data home of its own.
    for (const bool ownDataHome : {false, true}) {
        test::FixtureTree tree;
        const std::string home = tree.folder("home");
        const auto dataHome = ownDataHome ? std::optional<std::string>(tree.folder("data")) : std::nullopt;
        const HomeTrash homeTrash(home, dataHome);
        tree.file("home/.Trash/from-elsewhere.bin", 5000); // not the desktop's Trash

        // Moves go into the folder that HomeTrash picks for this home and data home.
        const Trash trash(homeTrash.folder());
        for (const char* path :
             {"home/Applications/Editor.app/Contents/Info.plist", "home/Library/Caches/com.editor/cache.db",
              "home/Library/Logs/Editor/run.log", "home/.config/editor/settings.json"})
            tree.file(path, 2000);
        // Each whole folder is moved, so the Trash holds four entries of 2000 bytes each, 8000 in
        // all.
        for (const char* moved : {"home/Applications/Editor.app", "home/Library/Caches/com.editor",
                                  "home/Library/Logs/Editor", "home/.config/editor"})
            ASSERT_TRUE(trash.moveToTrash(tree.path(moved)).moved) << moved;

        // Scan and clean get the same data home as HomeTrash.
        ScanEngineOptions scanOptions = test::fixtureEngineOptions(tree);
        scanOptions.dataHome = dataHome;
        const CategoryResult offered = ScanEngine(home, scanOptions).scanTrash();
        std::vector<std::string> names;
        for (const CleanableItem& item : offered.items) {
            names.push_back(item.name);
            // Each offered item sits directly in the files folder under its own name.
            EXPECT_EQ(item.path, homeTrash.filesFolder() + "/" + item.name);
        }
        std::sort(names.begin(), names.end());
        // Names are the last components of the moved folders, not of the files inside them.
        EXPECT_EQ(names, (std::vector<std::string>{"Editor", "Editor.app", "com.editor", "editor"}));
        EXPECT_EQ(offered.totalSize, 8000);

        CleaningEngineOptions cleanOptions;
        cleanOptions.systemFolders = test::fixtureCleaningFolders(tree);
        cleanOptions.dataHome = dataHome;
        const CleaningResult cleaned = CleaningEngine(home, cleanOptions).cleanItems(offered.items, nullptr);
        EXPECT_EQ(cleaned.deletedCount, 4);
        EXPECT_TRUE(cleaned.errors.empty());
        EXPECT_EQ(namesIn(homeTrash.filesFolder()), std::vector<std::string>{});
        EXPECT_EQ(namesIn(homeTrash.infoFolder()), std::vector<std::string>{});
        // The file outside this Trash is left alone.
        EXPECT_TRUE(std::filesystem::exists(tree.path("home/.Trash/from-elsewhere.bin")));
    }
}

} // namespace
} // namespace zn
