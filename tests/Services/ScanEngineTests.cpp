/*
 * Checks how ScanEngine hands each category to its scanner and how getDiskInfo reads and combines
 * volume figures. Most tests give the engine a FakeVolumeInfo whose figures they change between
 * calls, so each call reads the volume afresh. One test feeds StatvfsVolumeInfo a fake statvfs,
 * and the last reads the real volume. A failed volume read is logged as a warning, and any figure
 * it leaves missing reads as zero.
 */
#include "Services/ScanEngine.h"
#include "support/FakeVolumeInfo.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using test::FakeVolumeInfo;
using test::FixtureTree;

constexpr std::int64_t kMiB = 1024 * 1024;

ScanEngine engineWith(std::shared_ptr<FakeVolumeInfo> volume) {
    // Options are left at their defaults except the volume, and the home path is a fixed one these
    // tests never scan.
    ScanEngineOptions options;
    options.volumeInfo = std::move(volume);
    return ScanEngine("/Users/zoe", options);
}

TEST(ScanEngine, QuickCleanHasNoScannerOfItsOwn) {
    ScanEngine engine("/zn/no/such/home", {});
    // Quick clean has no scanner, so it gives an empty result of its own category, not an error,
    // even for a home that does not exist.
    CategoryResult result = engine.scanCategory(CleaningCategory::smartScan);
    EXPECT_EQ(result.category, CleaningCategory::smartScan);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.totalSize, 0);
}

TEST(ScanEngine, EveryCategoryReachesItsOwnScanner) {
    FixtureTree tree;
    tree.file("home/.local/share/Trash/files/old.zip", 3000);
    tree.file("home/Library/Mail Downloads/invoice.pdf", 4000);
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));

    for (CleaningCategory category : allCleaningCategories()) {
        CategoryResult result = engine.scanCategory(category);
        // Each category must report itself and a total equal to the sum of its items.
        EXPECT_EQ(result.category, category) << rawValue(category);
        EXPECT_EQ(result.totalSize, totalSizeOf(result.items));
    }
    EXPECT_EQ(engine.scanCategory(CleaningCategory::trashBins).totalSize, 3000);
    EXPECT_EQ(engine.scanCategory(CleaningCategory::mailAttachments).totalSize, 4000);
    // Two scans of the same category get different ids.
    EXPECT_NE(engine.scanCategory(CleaningCategory::trashBins).id,
              engine.scanCategory(CleaningCategory::trashBins).id);
}

TEST(ScanEngine, DiskInfoFromTheVolume) {
    auto volume = std::make_shared<FakeVolumeInfo>();
    ScanEngine engine = engineWith(volume);
    test::LogCapture log;

    // The fake's defaults give 500 GB total, 120 GB free, 380 GB used and nothing purgeable.
    EXPECT_EQ(engine.getDiskInfo(), (DiskInfo{500'000'000'000, 120'000'000'000, 380'000'000'000, 0}));

    // Purgeable space counts only beyond 10 MiB.
    volume->capacities_.availableForImportantUsage = 120'000'000'000 + 10 * kMiB;
    EXPECT_EQ(engine.getDiskInfo().purgeableSpace, 0);
    volume->capacities_.availableForImportantUsage = 120'000'000'000 + 10 * kMiB + 1;
    // Purgeable is availableForImportantUsage minus available: 10 MiB more gives 0, and 10 MiB
    // plus one byte gives the whole 10,485,761.
    EXPECT_EQ(engine.getDiskInfo().purgeableSpace, 10 * kMiB + 1);
    volume->capacities_.availableForImportantUsage = 100'000'000'000;
    // Less than available gives 0, not a negative.
    EXPECT_EQ(engine.getDiskInfo().purgeableSpace, 0);
    volume->capacities_.availableForImportantUsage = 130'000'000'000;
    volume->capacities_.available.reset();
    // Without available there is nothing to subtract from, so 0.
    EXPECT_EQ(engine.getDiskInfo().purgeableSpace, 0);

    // A missing figure reads as 0.
    volume->size.freeBytes.reset();
    // With free missing, free reads 0 and used becomes the whole total.
    EXPECT_EQ(engine.getDiskInfo(), (DiskInfo{500'000'000'000, 0, 500'000'000'000, 0}));
    EXPECT_TRUE(log.entries().empty());
}

TEST(ScanEngine, DiskInfoFailuresAreLogged) {
    auto volume = std::make_shared<FakeVolumeInfo>();
    volume->capacities_ = {false, "Input/output error", std::nullopt, std::nullopt};
    ScanEngine engine = engineWith(volume);
    test::LogCapture log;

    // The capacities read fails, yet the size figures still come through with purgeable 0, and a
    // warning is logged.
    EXPECT_EQ(engine.getDiskInfo(), (DiskInfo{500'000'000'000, 120'000'000'000, 380'000'000'000, 0}));
    volume->size = {false, "Permission denied", std::nullopt, std::nullopt};
    // When the size read fails too, every figure is 0.
    EXPECT_EQ(engine.getDiskInfo(), DiskInfo{});

    auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Disk info unavailable: Input/output error");
    EXPECT_EQ(entries[1].message, "Disk info unavailable: Permission denied");
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.level, LogLevel::warning);
        EXPECT_EQ(entry.source, "getDiskInfo()");
    }
}

TEST(ScanEngine, DiskFiguresAreTheOnesDfShows) {
    // An ext4 volume of a million 4 KiB blocks: 280,000 hold files, 50,000 are kept for the administrator.
    auto fakeStatvfs = [](const char*, struct statvfs* info) {
        info->f_frsize = 4096;
        info->f_blocks = 1'000'000;
        info->f_bfree = 720'000;
        info->f_bavail = 670'000;
        // Returns 0 for success, filling only the fields the engine reads.
        return 0;
    };
    ScanEngineOptions options;
    options.volumeInfo = std::make_shared<StatvfsVolumeInfo>(fakeStatvfs);
    const DiskInfo info = ScanEngine("/Users/zoe", options).getDiskInfo();

    // Used counts blocks taken by files, (1,000,000 − 720,000) × 4096; free counts only blocks
    // open to the user, 670,000 × 4096.
    EXPECT_EQ(info.usedSpace, 280'000LL * 4096);
    EXPECT_EQ(info.freeSpace, 670'000LL * 4096);
    EXPECT_EQ(info.totalSpace, info.usedSpace + info.freeSpace);
    // df's share: 280,000 of the 950,000 blocks that are used or free to the user, not 330,000 of a million.
    EXPECT_EQ(100 * info.usedSpace / info.totalSpace, 29);
}

TEST(ScanEngine, RealVolumeHasNoPurgeableSpace) {
    ScanEngine engine("/zn/no/such/home", {});
    // Default options read the real volume; the expectations hold even for a home that does not
    // exist.
    DiskInfo info = engine.getDiskInfo();
    EXPECT_GT(info.totalSpace, 0);
    EXPECT_LE(info.freeSpace, info.totalSpace);
    EXPECT_EQ(info.usedSpace, info.totalSpace - info.freeSpace);
    // On the real volume, purgeable space is expected to be 0.
    EXPECT_EQ(info.purgeableSpace, 0);
}

} // namespace
} // namespace zn
