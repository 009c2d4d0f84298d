// The cleaning flows, their shared finish and the question about running browsers.

#include "ViewModels/AppState+Background.h"
#include "ViewModels/BrowserQuitQuestion.h"
#include "ViewModels/CleanAtOnce.h"
#include "ViewModels/CleanOutcome.h"
#include "ViewModels/ProgressRelay.h"

#include <chrono>

namespace zn {

namespace {

// The pause between terminating the running browsers and starting the clean (see
// afterBrowsersQuit).
constexpr std::chrono::milliseconds kWaitForBrowsersToQuit{1500};
// How long the cleaned state and the freed-space figure stay on screen before finishClean sets
// them back to idle and zero.
constexpr std::chrono::milliseconds kCleanedStateShownFor{3000};

// Gives the distinct categories, so ten items from two categories give two entries.
std::set<CleaningCategory> categoriesOf(const std::vector<CleanableItem>& items) {
    std::set<CleaningCategory> categories;
    for (const auto& item : items)
        categories.insert(item.category);
    return categories;
}

} // namespace

// Each new scan or clean raises the generation. Callbacks that captured an older value
// (finishClean's return to idle, a scheduled run's steps) see the difference and stand down.
void AppState::beginFlow() {
    ++flowGeneration_;
}

// After browsers are terminated, the next step waits kWaitForBrowsersToQuit; otherwise it is
// posted to the next event-loop turn. Qt drops that posted call if this object is destroyed first.
void AppState::afterBrowsersQuit(bool waitForBrowsers, std::function<void()> next) {
    if (waitForBrowsers)
        services_.clock->callAfter(kWaitForBrowsersToQuit, this, std::move(next));
    else
        QMetaObject::invokeMethod(this, std::move(next), Qt::QueuedConnection);
}

void AppState::cleanAll() {
    if (isBusy())
        return;
    auto items = selectedItemsToClean();
    if (items.empty())
        return;
    const auto categories = categoriesOf(items);
    // Handed on, never copied: the list may be long, and the flow goes on once at most.
    auto list = std::make_shared<std::vector<CleanableItem>>(std::move(items));
    // The flow's state is set only inside this callback, so if the user declines to quit the
    // browsers, nothing has started and the screen stays as it was.
    prepareBrowserPrivacyCleanupIfNeeded(categories, [this, list](bool waitForBrowsers) {
        beginFlow();
        setScanState(ScanState::cleaning(0));
        setCleanProgress(0);
        afterBrowsersQuit(waitForBrowsers, [this, list] {
            // Every category is pruned of what was removed, with no single category or fresh scan
            // to go by; the last field asks for haptic feedback.
            runClean({list, Pruning::allCategories, std::nullopt, std::nullopt, true});
        });
    });
}

void AppState::cleanCategory(CleaningCategory category) {
    auto found = categoryResults_->find(category);
    if (found == categoryResults_->end() || isBusy())
        return;
    const std::vector<CleanableItem>& stored = found->second.items;
    const auto selectedCount = static_cast<std::size_t>(selectedCountInCategory(category));
    if (selectedCount == 0)
        return;
    // Every item picked, the stored list itself is cleaned, not a copy of it.
    std::shared_ptr<const std::vector<CleanableItem>> list = sharedItems(category);
    // Only a partial selection is copied: with 10 stored items and 3 selected, a new list of those
    // 3 is built, and with all 10 selected the stored list is used as is.
    if (selectedCount < stored.size()) {
        std::vector<CleanableItem> items;
        for (const auto& item : stored)
            if (isItemSelected(item))
                items.push_back(item);
        list = std::make_shared<const std::vector<CleanableItem>>(std::move(items));
    }
    prepareBrowserPrivacyCleanupIfNeeded({category}, [this, list, category](bool waitForBrowsers) {
        beginFlow();
        setScanState(ScanState::cleaning(0));
        setCleanProgress(0);
        afterBrowsersQuit(waitForBrowsers, [this, list, category] {
            // Only this category is pruned afterwards, and no haptic feedback is asked for.
            runClean({list, Pruning::oneCategory, category, std::nullopt, false});
        });
    });
}

// Scans one category afresh and cleans its selected items in the same flow; only for categories
// that are cleaned at once.
void AppState::scanAndCleanCategory(CleaningCategory category) {
    if (isBusy() || !isCleanedAtOnce(category))
        return;
    prepareBrowserPrivacyCleanupIfNeeded({category}, [this, category](bool waitForBrowsers) {
        beginFlow();
        setScanState(ScanState::scanning(0, std::string(rawValue(category))));
        setScanProgress(0);
        setCleanProgress(0);
        afterBrowsersQuit(waitForBrowsers, [this, category] {
            // scanCategory takes no progress callback, so the bar is set to a fixed 0.35 for the
            // length of the scan.
            setScanProgress(0.35);
            clearSelectionState(category);
            auto scanner = services_.scanner;
            // The copies the clean needs are made on the worker: the result may hold a hundred thousand items.
            struct Scanned {
                CategoryResult stored;
                CategoryResult result;
                std::vector<CleanableItem> items;
            };
            runInBackground(
                [scanner, category] {
                    Scanned scanned{scanner->scanCategory(category), {}, {}};
                    for (const auto& item : scanned.stored.items)
                        if (item.isSelected)
                            scanned.items.push_back(item);
                    // Copied only when there is something to clean: the clean prunes this copy
                    // (Pruning::scannedCategory), while stored goes to the store.
                    if (!scanned.items.empty())
                        scanned.result = scanned.stored;
                    return scanned;
                },
                [this, category](Scanned scanned) {
                    storeCategoryResult(category, std::move(scanned.stored));
                    setTotalJunkSize(sumOfStoredTotals());
                    // Nothing is selected in the fresh scan, so the flow ends as a completed scan
                    // with no clean.
                    if (scanned.items.empty()) {
                        setScanProgress(1.0);
                        setScanState(ScanState::completed());
                        loadDiskInfo();
                        return;
                    }
                    setScanState(ScanState::cleaning(0));
                    runClean({std::make_shared<const std::vector<CleanableItem>>(std::move(scanned.items)),
                              Pruning::scannedCategory, category, std::move(scanned.result),
                              true});
                });
        });
    });
}

// Starts a clean of the request at once, with no busy check; runQueuedRetryWhenFree checks isBusy
// before calling it.
void AppState::retryCleanItems(CleanRequest request) {
    beginFlow();
    setScanState(ScanState::cleaning(0));
    setCleanProgress(0);
    runClean(std::move(request));
}

void AppState::requestFullDiskAccessAndRetry(std::vector<CleanableItem> items,
                                             const PermissionPromptContext& context) {
    setPendingPermissionRetryItems(items);
    std::vector<std::string> paths;
    for (const auto& item : items)
        paths.push_back(item.path);
    // The uninstaller's files were checked to have no link on their way; the retry must not follow one
    // that appeared since.
    const PathReading reading = context.kind() == PermissionPromptContext::Kind::uninstall
                                    ? PathReading::asChecked
                                    : PathReading::resolvingLinks;
    // The grant may come after this object is gone. The answer is posted to the application
    // object, which outlives it, and the guarded pointer then turns the retry into nothing.
    QPointer<AppState> self(this);
    services_.permission->requestAccess(context, std::move(paths), [self, items, reading] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, items, reading] {
                if (self)
                    self->retryAfterGrant(items, reading);
            },
            Qt::QueuedConnection);
    });
}

// Clears the pending items and their error, then queues a clean of the items over all categories,
// without haptic feedback, reading paths as chosen.
void AppState::retryAfterGrant(std::vector<CleanableItem> items, PathReading reading) {
    setPendingPermissionRetryItems({});
    setCleanError(std::nullopt);
    setCleanErrorIsFDAFixable(false);
    if (items.empty())
        return;
    queuedRetries_.push_back({std::make_shared<const std::vector<CleanableItem>>(std::move(items)),
                              Pruning::allCategories, std::nullopt, std::nullopt, false, reading});
    runQueuedRetryWhenFree();
}

// Posts at most one drain at a time. Each drain starts one queued retry, and if a flow is busy
// when it runs, the retry stays queued for a later call.
void AppState::runQueuedRetryWhenFree() {
    if (queuedRetries_.empty() || retryDrainPosted_)
        return;
    // Checked again in the next turn: the flow that just got free may still be finishing this one.
    retryDrainPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            retryDrainPosted_ = false;
            if (queuedRetries_.empty() || isBusy())
                return;
            auto request = std::move(queuedRetries_.front());
            queuedRetries_.pop_front();
            retryCleanItems(std::move(request));
        },
        Qt::QueuedConnection);
}

// Runs the clean pass and the pruning of the stored results on a worker, then applies both on this
// thread through finishClean.
void AppState::runClean(CleanRequest request) {
    // The engine reports once per item; the screens hear at most one report a frame.
    auto relay = std::make_shared<ProgressRelay>(*services_.clock, this,
                                                 [this](double fraction) { reportCleanProgress(fraction); });
    auto progress = [relay](double fraction) { relay->report(fraction); };
    auto cleaner = services_.cleaner;
    // Shared with the worker, not copied: the list may be long.
    auto shared = std::make_shared<const CleanRequest>(std::move(request));
    // The results as they stand are pruned on the worker too: copying a hundred thousand items would hold
    // the window up. Should they be replaced meanwhile, the replacement is pruned on arrival instead.
    struct Finished {
        CleanPassOutcome outcome;
        std::shared_ptr<const std::map<CleaningCategory, CategoryResult>> stored;
        PrunedResults pruned;
    };
    runInBackground(
        [cleaner, shared, progress, stored = categoryResults_]() mutable {
            Finished finished{runCleanPass(*cleaner, *shared->items, progress, shared->reading),
                              std::move(stored), {}};
            finished.pruned = prunedResults(*finished.stored, *shared, finished.outcome.removedPaths,
                                            finished.outcome.remainingSizes);
            return finished;
        },
        [this, relay, shared](Finished finished) mutable {
            relay->finish();
            // Still stored, the results are left to the store, which frees them off this thread and hands
            // their memory back once they are replaced. Replaced during the clean, this is their last owner:
            // they go with the rest below, off this thread as well.
            if (finished.stored == categoryResults_)
                finished.stored.reset();
            else
                finished.pruned = prunedResults(*categoryResults_, *shared, finished.outcome.removedPaths,
                                                finished.outcome.remainingSizes);
            // finishClean takes the pruned results; the rest of finished and the request then go
            // to destroyInBackground rather than being freed here.
            finishClean(*shared, finished.outcome, std::move(finished.pruned));
            destroyInBackground(std::move(finished));
            destroyInBackground(std::move(shared));
        });
}

void AppState::reportCleanProgress(double progress) {
    setCleanProgress(progress);
    setScanState(ScanState::cleaning(progress));
}

// Publishes the freed space, the date, the pruned results, the new junk total and any error, then
// shows the cleaned state.
void AppState::finishClean(const CleanRequest& request, CleanPassOutcome& outcome, PrunedResults pruned) {
    const CleaningResult& result = outcome.result;
    setTotalFreedSpace(result.freedSpace);
    setLastCleanedDate(services_.clock->now());
    if (request.hapticSignal && result.deletedCount > 0)
        services_.playLevelChangeFeedback();
    storePrunedResults(std::move(pruned));
    setTotalJunkSize(sumOfStoredTotals());
    handleCleanOutcome(result.errors, std::move(outcome.survivors), result.keptForOtherUsers, result.refused,
                       result.keptForMarks, result.keptForFailures, result.administratorPassStopped);
    setScanState(ScanState::cleaned());
    loadDiskInfo();
    // Back to idle only if nothing has started since; otherwise a scan begun right after "Done" would be
    // shown as idle in mid-run and a second one could start.
    auto generation = flowGeneration_;
    // For example, a clean finishing at generation 5 schedules this, and a scan started a second
    // later raises the generation to 6. After the 3 s, this callback sees 5 against 6 and leaves
    // the scan's state alone.
    services_.clock->callAfter(kCleanedStateShownFor, this, [this, generation] {
        if (generation != flowGeneration_)
            return;
        setScanState(ScanState::idle());
        setTotalFreedSpace(0);
    });
}

// Builds the results to store after a clean, plus the ids of removed items so that their selection
// can be dropped, from the request's pruning mode and the removed paths.
AppState::PrunedResults AppState::prunedResults(const std::map<CleaningCategory, CategoryResult>& stored,
                                                const CleanRequest& request, const PathLookup& removedPaths,
                                                const RemainingSizes& remainingSizes) {
    // Built afresh rather than copied and edited: a pruned result may have held a hundred thousand items.
    PrunedResults pruned;
    // After a fresh scan, the other categories stay as stored and the scanned category comes from
    // the request's scanned copy. No ids are gathered, since that category's selection was cleared
    // when its scan began.
    if (request.pruning == Pruning::scannedCategory) {
        for (const auto& [category, result] : stored)
            if (category != *request.category)
                pruned.results.emplace(category, result);
        // When withoutRemovedItems gives nothing back, the category is left out of the results.
        if (auto remaining = withoutRemovedItems(*request.scanned, removedPaths, remainingSizes))
            pruned.results.emplace(*request.category, std::move(*remaining));
        return pruned;
    }
    for (const auto& [category, result] : stored) {
        // In oneCategory mode the other categories are kept unchanged; with allCategories every
        // category is pruned.
        if (request.pruning == Pruning::oneCategory && category != *request.category) {
            pruned.results.emplace(category, result);
            continue;
        }
        for (const auto& item : result.items)
            if (removedPaths.contains(item.path))
                pruned.removedIds.push_back(item.id);
        if (auto remaining = withoutRemovedItems(result, removedPaths, remainingSizes))
            pruned.results.emplace(category, std::move(*remaining));
    }
    return pruned;
}

// Drops removed ids from both the picked and the deselected sets, copying them only when there is
// something to drop, then replaces the stored results.
void AppState::storePrunedResults(PrunedResults pruned) {
    if (!pruned.removedIds.empty()) {
        auto picked = selectedCleanupItems_;
        auto deselected = deselectedItems_;
        for (const Uuid& id : pruned.removedIds) {
            picked.erase(id);
            deselected.erase(id);
        }
        setSelectedCleanupItems(std::move(picked));
        setDeselectedItems(std::move(deselected));
    }
    setCategoryResults(std::move(pruned.results));
}

void AppState::handleCleanOutcome(const std::vector<std::string>& errors,
                                  std::vector<CleanableItem> survivors, const std::vector<KeptItem>& kept,
                                  const std::vector<RefusedItem>& refused,
                                  const std::vector<MarkedItem>& marked,
                                  const std::vector<FailedEntriesItem>& failed,
                                  const std::optional<std::string>& administratorPassStopped) {
    // Nothing counted here went wrong, so the error, the retry items and the Full Disk Access hint
    // are cleared. A stopped administrator pass alone makes no error.
    if (errors.empty() && survivors.empty() && kept.empty() && refused.empty() && marked.empty() &&
        failed.empty()) {
        setCleanError(std::nullopt);
        setCleanErrorIsFDAFixable(false);
        setPendingPermissionRetryItems({});
        return;
    }
    // Full Disk Access is offered as the fix only when some items survived and the probe says that
    // access is not granted.
    bool fixable = !survivors.empty() && !services_.probeFullDiskAccess();
    setCleanErrorIsFDAFixable(fixable);
    auto message = cleanOutcomeMessage(errors, survivors, fixable, kept, refused, marked, failed,
                                       administratorPassStopped);
    // The survivors are kept as the items that a permission retry would clean.
    setPendingPermissionRetryItems(std::move(survivors));
    setCleanError(std::move(message));
}

// Calls proceed(false) at once unless the categories include the privacy sweep and a known browser
// is running. In that case the user is asked, and only a yes terminates the browsers and calls
// proceed(true).
void AppState::prepareBrowserPrivacyCleanupIfNeeded(const std::set<CleaningCategory>& categories,
                                                    std::function<void(bool waitForBrowsers)> proceed) {
    if (!categories.contains(CleaningCategory::privacySweep)) {
        proceed(false);
        return;
    }
    std::vector<RunningApplication> browsers;
    std::vector<std::string> names;
    for (auto& application : services_.workspace->runningApplications()) {
        if (auto name = browserDisplayName(application.bundleIdentifier)) {
            names.emplace_back(*name);
            browsers.push_back(std::move(application));
        }
    }
    if (browsers.empty()) {
        proceed(false);
        return;
    }
    browserQuestionOpen_ = true;
    QPointer<AppState> self(this);
    services_.prompter->open(browserQuitQuestion(std::move(names)),
                             [self, browsers, proceed = std::move(proceed)](bool quitThem) {
                                 if (!self)
                                     return;
                                 self->browserQuestionOpen_ = false;
                                 // A declined question starts no flow, so a retry queued meanwhile
                                 // is given its turn.
                                 if (!quitThem) {
                                     self->runQueuedRetryWhenFree();
                                     return;
                                 }
                                 for (const auto& browser : browsers)
                                     self->services_.workspace->terminate(browser);
                                 proceed(true);
                             });
}

} // namespace zn
