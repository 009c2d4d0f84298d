/*
 * Checks that text in year-month-day-hhmmss form is read as wall time in the process's local zone,
 * using time zones set only for the test's scope. It covers saturation at the clock's end, the
 * repeated and the skipped hour of a daylight-saving change, and rejection of anything but the
 * exact pattern of a real date and time.
 */
#include "Platform/core/Text/LocalTimestamp.h"
#include "support/ScopedTimeZone.h"

#include <ctime>
#include <gtest/gtest.h>

namespace zn {
namespace {

// Turns Unix seconds into a Date so expectations read as plain counts.
Date at(std::time_t seconds) {
    return std::chrono::system_clock::from_time_t(seconds);
}

TEST(LocalTimestamp, ReadsTheWallTimeOfTheLocalZone) {
    {
        test::ScopedTimeZone utc("UTC0");
        // In UTC the text maps straight to Unix time: 2024-01-15 starts at 1,705,276,800, and
        // 12:34:56 adds 45,296 s, giving 1,705,322,096.
        EXPECT_EQ(dateFromLocalTimestamp("2024-01-15-123456"), at(1'705'322'096));
        EXPECT_EQ(dateFromLocalTimestamp("2024-02-29-000000"), at(1'709'164'800));
        EXPECT_EQ(dateFromLocalTimestamp("2300-01-01-000000"), Date::max()); // past the clock's range
    }
    // POSIX TZ rule: one hour east of UTC, with summer time from the last Sunday of March to the
    // last Sunday of October, ending at 03:00.
    test::ScopedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    // 12:00 at UTC+2 is 10:00 UTC, which is 1,719,792,000 for the day plus 36,000.
    EXPECT_EQ(dateFromLocalTimestamp("2024-07-01-120000"), at(1'719'828'000)); // summer time, UTC+2
    // The hour repeated when summer time ends names a real time, whichever of the two it is.
    auto repeated = dateFromLocalTimestamp("2024-10-27-023000");
    ASSERT_TRUE(repeated.has_value());
    // 02:30 read as summer time is 00:30 UTC, and read as standard time is 01:30 UTC, one hour
    // apart.
    EXPECT_TRUE(*repeated == at(1'729'989'000) || *repeated == at(1'729'992'600));
    // The hour skipped when summer time starts never existed.
    EXPECT_EQ(dateFromLocalTimestamp("2024-03-31-023000"), std::nullopt);
}

TEST(LocalTimestamp, OnlyTheWholePatternOfARealDay) {
    test::ScopedTimeZone utc("UTC0");
    // Rejected: impossible dates and times, year zero, wrong digit counts, padding, trailing text,
    // other separators, a sign, non-ASCII bytes, empty text and names that aren't timestamps.
    for (const char* text : {"2023-02-29-000000",
                             "2024-02-30-120000",
                             "2024-13-01-000000",
                             "2024-00-10-000000",
                             "2024-01-00-000000",
                             "2024-01-15-240000",
                             "2024-01-15-126000",
                             "2024-01-15-123460",
                             "0000-01-01-000000",
                             "2024-1-15-123456",
                             "2024-01-15-12345",
                             "2024-01-15-1234567",
                             " 2024-01-15-123456",
                             "2024-01-15-123456 ",
                             "2024-01-15-123456Z",
                             "2024/01/15-123456",
                             "+024-01-15-123456",
                             "2024-01-15-1234\xd9\xa5",
                             "",
                             "local",
                             "com.apple.TimeMachine"})
        EXPECT_EQ(dateFromLocalTimestamp(text), std::nullopt) << text;
}

} // namespace
} // namespace zn
