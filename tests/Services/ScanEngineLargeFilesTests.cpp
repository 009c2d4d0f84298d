/*
 * Checks how the large-file scan chooses files under the home folder's walked roots. A file is
 * chosen if it is above 100 MiB at any age, or above 10 MiB and last changed before the cutoff a
 * year back. Each test lays out a FixtureTree with set sizes and modification times, builds a
 * ScanEngine on its home folder and reads the CategoryResult. The items come largest first and
 * unselected. Bundle folders, hidden entries, symbolic links and dates beyond the clock's range
 * are the edge cases tested.
 */
#include "Platform/core/Text/DateStyleFormatter.h"
#include "Services/ScanEngine.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/LogCapture.h"
#include "support/ResultQueries.h"

#include <ctime>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::FixtureTree;
using test::namesOf;

// Binary and decimal megabytes differ: 100 * kMiB is 104,857,600 bytes, so 150 * kMB (150,000,000)
// is above the 100 MiB line.
constexpr std::int64_t kMiB = 1024 * 1024;
constexpr std::int64_t kMB = 1'000'000;
// One day in seconds; 365 * kDay stands in for a year, so ages of two or ten such years are well
// past the one-year cutoff whatever the leap days.
constexpr std::time_t kDay = 24 * 60 * 60;

// Seconds since the epoch of a local wall-clock time.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    // tm counts years from 1900 and months from 0, so 2024-02-29 becomes tm_year 124 and tm_mon 1.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A flag of -1 lets mktime work out whether summer time applies on that date, so the
    // wall-clock hour given is the one kept.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

TEST(ScanEngineLargeFiles, BigFilesAnyAgeOldFilesAboveTenMebibytes) {
    FixtureTree tree;
    const std::time_t now = std::time(nullptr);
    tree.file("home/Downloads/video.mp4", 150 * kMB);
    // This file and the three below are large, but they lie in an .app bundle, in a .FRAMEWORK
    // folder whose suffix differs only in case, in a hidden folder, or are hidden themselves; none
    // may be offered.
    tree.file("home/Downloads/Tool.app/Contents/Resources/big.bin", 200 * kMB);
    tree.file("home/Downloads/Old.FRAMEWORK/big.bin", 200 * kMB);
    tree.file("home/Documents/.hidden/big.bin", 200 * kMB);
    tree.file("home/Documents/.big-hidden.bin", 200 * kMB);
    // Exactly 100 MiB and recent: not above the big-file line and too young to be old, so left
    // out.
    tree.file("home/Documents/exact.bin", 100 * kMiB);
    tree.file("home/Documents/Projects/deep/old.bin", 50 * kMB);
    tree.setModificationTime("home/Documents/Projects/deep/old.bin", now - 2 * 365 * kDay);
    tree.file("home/Documents/recent.bin", 50 * kMB);
    tree.setModificationTime("home/Documents/recent.bin", now - 30 * kDay);
    tree.file("home/Desktop/ancient-small.bin", 5 * kMB);
    tree.setModificationTime("home/Desktop/ancient-small.bin", now - 10 * 365 * kDay);
    // Exactly 10 MiB and two years old: old, but not above the 10 MiB line, so left out; the same
    // date on exactly 100 MiB below is enough to keep it.
    tree.file("home/Desktop/exact-old.bin", 10 * kMiB);
    tree.setModificationTime("home/Desktop/exact-old.bin", now - 2 * 365 * kDay);
    tree.file("home/Desktop/exact-large-old.bin", 100 * kMiB);
    tree.setModificationTime("home/Desktop/exact-large-old.bin", now - 2 * 365 * kDay);
    // A link to video.mp4 must not list the video a second time.
    tree.symlink("home/Desktop/link-to-video", tree.path("home/Downloads/video.mp4"));
    // Movies is not one of the walked folders, so even 900 MB there is not offered.
    tree.file("home/Movies/film.mov", 900 * kMB);
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    test::LogCapture log;

    CategoryResult result = engine.scanLargeFiles();
    EXPECT_EQ(result.category, CleaningCategory::largeFiles);
    // Ordered by size: 150,000,000 bytes, then 104,857,600, then 50,000,000.
    EXPECT_EQ(namesOf(result), (std::vector<std::string>{"video.mp4", "exact-large-old.bin", "old.bin"}));
    EXPECT_EQ(result.items[0].path, tree.path("home/Downloads/video.mp4"));
    EXPECT_EQ(result.items[2].path, tree.path("home/Documents/Projects/deep/old.bin"));
    // lastModified must equal the time set on the file, to the second.
    EXPECT_EQ(result.items[2].lastModified, std::chrono::system_clock::from_time_t(now - 2 * 365 * kDay));
    EXPECT_EQ(result.totalSize, 150 * kMB + 100 * kMiB + 50 * kMB);
    for (const auto& item : result.items) {
        EXPECT_FALSE(item.isSelected);
        EXPECT_EQ(item.category, CleaningCategory::largeFiles);
    }
    EXPECT_TRUE(log.entries().empty());
}

// c.bin leads by size; a.bin and b.bin tie, and a.bin from Downloads must come before b.bin from
// Documents even though b.bin was made first.
TEST(ScanEngineLargeFiles, EqualSizesKeepWalkOrderAcrossRoots) {
    FixtureTree tree;
    tree.file("home/Desktop/c.bin", 300 * kMB);
    tree.file("home/Documents/b.bin", 120 * kMB);
    tree.file("home/Downloads/a.bin", 120 * kMB);
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));

    EXPECT_EQ(namesOf(engine.scanLargeFiles()), (std::vector<std::string>{"c.bin", "a.bin", "b.bin"}));
}

TEST(ScanEngineLargeFiles, TheYearBeforeALeapDayEndsOnTheTwentyEighth) {
    FixtureTree tree;
    tree.file("home/Documents/before.bin", 20 * kMB);
    tree.setModificationTime("home/Documents/before.bin", localTime(2023, 2, 28, 11, 59, 59));
    tree.file("home/Documents/at-cutoff.bin", 20 * kMB);
    tree.setModificationTime("home/Documents/at-cutoff.bin", localTime(2023, 2, 28, 12, 0, 0));
    tree.file("home/Documents/after.bin", 20 * kMB);
    tree.setModificationTime("home/Documents/after.bin", localTime(2023, 3, 1, 0, 0, 0));
    auto options = test::fixtureEngineOptions(tree);
    // The clock is fixed at noon on a leap day, 2024-02-29; the year before has no 29 February, so
    // the cutoff lands at noon on 2023-02-28.
    options.now = [] { return std::chrono::system_clock::from_time_t(localTime(2024, 2, 29, 12, 0, 0)); };
    ScanEngine engine(tree.path("home"), options);

    // Only the file one second before that cutoff is old; one exactly at it, or later, is not, so
    // old means strictly earlier.
    EXPECT_EQ(namesOf(engine.scanLargeFiles()), std::vector<std::string>{"before.bin"});
}

TEST(ScanEngineLargeFiles, AFileDatedPastTheClocksRangeIsNeverOld) {
    FixtureTree tree;
    constexpr std::time_t year2300 = 10'413'792'000;
    tree.file("home/Documents/future.bin", 20 * kMB);
    tree.setModificationTime("home/Documents/future.bin", year2300);
    tree.file("home/Documents/future-large.bin", 150 * kMB);
    tree.setModificationTime("home/Documents/future-large.bin", year2300);
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));

    CategoryResult result = engine.scanLargeFiles();
    // The 20 MB file does not count as old despite its far date; the 150 MB one is kept only for
    // its size.
    EXPECT_EQ(namesOf(result), std::vector<std::string>{"future-large.bin"});
    // The latest date the clock holds, not a date in the past.
    ASSERT_TRUE(result.items[0].lastModified);
    EXPECT_EQ(*result.items[0].lastModified, Date::max());
    EXPECT_EQ(longDateText(*result.items[0].lastModified, "en_US"), "April 11, 2262");
}

TEST(ScanEngineLargeFiles, MissingOrLinkedRootsGiveNothing) {
    FixtureTree tree;
    tree.file("elsewhere/huge.bin", 500 * kMB);
    tree.folder("home");
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    // A home folder with none of the walked folders gives an empty result and no error.
    EXPECT_TRUE(engine.scanLargeFiles().items.empty());

    // Reached through a link, the file lies outside Downloads and could not be cleaned as one of its files.
    tree.symlink("home/Downloads", tree.path("elsewhere"));
    // The same engine sees the new link on this second scan, so each scan reads the disk afresh.
    CategoryResult result = engine.scanLargeFiles();
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.totalSize, 0);
}

} // namespace
} // namespace zn
