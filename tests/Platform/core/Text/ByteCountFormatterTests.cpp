/*
 * Checks the byte-count text at and around each unit's rounding boundary, in decimal units of
 * 1000, including zero, the largest int64 and a negative count.
 */
#include "Platform/core/Text/ByteCountFormatter.h"

#include <gtest/gtest.h>
#include <limits>

namespace zn {
namespace {

TEST(ByteCountFormatter, FileStyleAtEveryUnitBoundary) {
    // Rounding can promote a value: 999,500 bytes rounds to 1000 KB and so reads 1 MB. Decimals
    // grow with the unit: none for KB, one for MB, two from GB up.
    const std::vector<std::pair<std::int64_t, std::string>> table{
        {0, "Zero KB"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {2048, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},
        {1'000'000, "1 MB"},
        {1'200'000, "1.2 MB"},
        {1'250'000, "1.3 MB"},
        {999'949'999, "999.9 MB"},
        {999'950'000, "1 GB"},
        {1'000'000'000, "1 GB"},
        {1'230'000'000, "1.23 GB"},
        {2'500'000'000, "2.5 GB"},
        {2'000'000'000, "2 GB"},
        {1'000'000'000'000, "1 TB"},
        {1'500'000'000'000'000, "1.5 PB"},
        {std::numeric_limits<std::int64_t>::max(), "9.22 EB"},
        {-2'500'000'000, "-2.5 GB"},
    };
    // Streaming the byte count names the failing row.
    for (const auto& [bytes, text] : table)
        EXPECT_EQ(formatByteCount(bytes), text) << bytes;
}

} // namespace
} // namespace zn
