// The scheduled run: scan the scheduled categories, then clean, purge and notify as the schedule says.

#include "Logic/Utilities/Logger.h"
#include "Platform/core/Text/ByteCountFormatter.h"
#include "Platform/core/Text/StringFormat.h"
#include "ViewModels/AppState+Background.h"

namespace zn {

namespace {

const std::string kScheduledRunSource = "runScheduledScan()";
constexpr std::string_view kNotificationTitle = "Zelva Nexal";
constexpr std::string_view kNotificationBody = "Found %@ you can clean.";

} // namespace

// Clears the selection and the stored results, then scans the configured categories one after
// another, starting at position 0 with a total of 0.
void AppState::runScheduledScan() {
    // It clears and refills the results, so it never runs under another flow, nor beside its own last run.
    if (isBusy() || scheduledRunInFlight_) {
        Logger::shared().log("Skipped a scheduled run: a scan, clean or scheduled run is still in progress",
                             LogLevel::info, kScheduledRunSource);
        return;
    }
    scheduledRunInFlight_ = true;
    setSelectedCleanupItems({});
    setDeselectedItems({});
    setCategoryResults({});
    scheduledScanStep(scheduler_->config().categoriesToScan, 0, 0);
}

// Scans one category per background run, then calls itself from the callback with the next
// position and the grown total, so categories go in the configured order. Past the last one, it
// finishes.
void AppState::scheduledScanStep(std::vector<CleaningCategory> categories, std::size_t position,
                                 std::int64_t total) {
    if (position == categories.size()) {
        finishScheduledScan(total);
        return;
    }
    CleaningCategory category = categories[position];
    auto scanner = services_.scanner;
    // The generation at this step. The scheduled run never raises it, so only a flow the user
    // starts changes it before the callback.
    auto flow = flowGeneration_;
    runInBackground([scanner, category] { return scanner->scanCategory(category); },
                    [this, categories = std::move(categories), position, total, flow](CategoryResult result) {
                        // A scan or clean the user started meanwhile owns the results now; this run gives
                        // way.
                        if (flow != flowGeneration_) {
                            Logger::shared().log("Stopped a scheduled run: a scan or clean started",
                                                 LogLevel::info, kScheduledRunSource);
                            scheduledRunInFlight_ = false;
                            return;
                        }
                        std::int64_t found = result.totalSize;
                        storeCategoryResult(categories[position], std::move(result));
                        // saturatingAdd keeps the running total from overflowing std::int64_t.
                        scheduledScanStep(std::move(categories), position + 1, saturatingAdd(total, found));
                    });
}

void AppState::finishScheduledScan(std::int64_t total) {
    setTotalJunkSize(total);
    // cleanAll still returns on its own when busy or when nothing is selected.
    if (scheduler_->config().autoClean && total >= scheduler_->config().minimumCleanSize)
        cleanAll();
    // The run counts as in flight until this point, so with autoPurge on, a new scheduled run is
    // skipped until the purge returns; the purge's figure is not used.
    auto finish = [this, total] {
        scheduledRunInFlight_ = false;
        if (scheduler_->config().notifyOnCompletion)
            sendNotification(total);
    };
    if (!scheduler_->config().autoPurge) {
        finish();
        return;
    }
    auto cleaner = services_.cleaner;
    runInBackground([cleaner] { return cleaner->purgePurgeableSpace(); },
                    [finish](std::int64_t) { finish(); });
}

// The body's %@ is filled with the byte count as formatted text; post returns failure text when it
// fails, and that text is logged.
void AppState::sendNotification(std::int64_t freed) {
    Notification notification{std::string(kNotificationTitle),
                              formatString(kNotificationBody, {formatByteCount(freed)})};
    if (auto failure = services_.notifier->post(notification))
        Logger::shared().log("Notification not posted: " + *failure, LogLevel::error,
                             "sendNotification(freed:)");
}

} // namespace zn
