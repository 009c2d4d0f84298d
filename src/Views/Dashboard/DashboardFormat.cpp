/*
 * Turns disk, scan and cleanup figures into fractions, whole percentages and the dashboard's
 * display strings. The ratios guard against a zero total, percentages are rounded or truncated and
 * clamped before becoming integers, and the strings fill their placeholders through filledText.
 */
#include "Views/Dashboard/DashboardFormat.h"

#include "Platform/core/Text/ByteCountFormatter.h"
#include "Views/Kit/Theme/DisplayText.h"

#include <algorithm>
#include <cmath>

namespace zn::dashboard {

namespace {

// A percentage as a signed 64-bit number, without undefined conversions for figures out of range.
long long toPercent(double value) {
    // NaN becomes 0, since converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // Just below the signed 64-bit limit of about 9.22e18, so the clamped value always converts.
    constexpr double kLimit = 9.2e18;
    return static_cast<long long>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

double share(std::int64_t part, std::int64_t total) {
    // A zero or negative total gives 0 rather than dividing.
    return total < 1 ? 0 : static_cast<double>(part) / static_cast<double>(total);
}

double percentUsed(const DiskInfo& disk) {
    return share(disk.usedSpace, disk.totalSpace);
}

double percentNotFree(const DiskInfo& disk) {
    const auto total = static_cast<double>(disk.totalSpace);
    // Counts everything not free as used, so space that is neither used nor free also shows, e.g.
    // total 100, free 30 gives 0.7.
    return disk.totalSpace < 1 ? 0 : (total - static_cast<double>(disk.freeSpace)) / total;
}

bool isLowSpace(double percentUsed) {
    // Strictly above 85%, so exactly 0.85 is not low.
    return percentUsed > 0.85;
}

long long truncatedPercent(double fraction) {
    // Truncates, so 0.999 shows 99 and never rounds up to 100 before the work is done.
    return toPercent(std::trunc(fraction * 100));
}

long long diskPercent(double fraction) {
    // NaN becomes 0, then the fraction is held in 0..1 and rounded, e.g. 0.996 gives 100 and 1.2
    // gives 100.
    const double clamped = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    return toPercent(std::round(clamped * 100));
}

double foundFraction(std::int64_t found, std::int64_t total) {
    // Capped at 0.4 whatever the share.
    return std::min(share(found, total), 0.4);
}

double scanningArcFraction(double progress) {
    // Holds the arc between 0.05 and 0.95; a NaN fails the first test and gives 0.95.
    const double upper = progress < 0.95 ? progress : 0.95;
    return upper > 0.05 ? upper : 0.05;
}

QString freeOfText(std::int64_t total) {
    return filledText("free of %@", {formatByteCount(total)});
}

QString percentUsedText(double fraction) {
    return filledText("%lld%% used", {diskPercent(fraction)});
}

QString freeSpaceDelta(std::int64_t total, double fraction) {
    return filledText("of %@ · %lld%% used", {formatByteCount(total), diskPercent(fraction)});
}

QString currentlyInText(const std::string& currentScanCategory) {
    return filledText("Checking: %@", {currentScanCategory});
}

QString scanProgressText(double progress) {
    // Zero or negative progress shows the starting text instead of "0% done".
    if (progress <= 0)
        return QStringLiteral("Starting scan...");
    return filledText("%lld%% done", {truncatedPercent(progress)});
}

QString percentCompleteText(double progress) {
    return filledText("%lld%% complete", {truncatedPercent(progress)});
}

QString reviewSelectedLabel(bool needsReview, std::int64_t selectedBytes) {
    return filledText(needsReview ? "Review %@" : "Clean %@ now", {formatByteCount(selectedBytes)});
}

QString itemsCountText(std::size_t count) {
    return filledText("%lld items", {static_cast<long long>(count)});
}

QString acrossCategoriesText(std::size_t count) {
    return filledText("across %lld categories", {static_cast<long long>(count)});
}

QString isUsingText(std::string_view name, std::int64_t bytes) {
    return filledText("%@ is using %@", {std::string(name), formatByteCount(bytes)});
}

} // namespace zn::dashboard
