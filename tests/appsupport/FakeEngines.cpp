/*
 * Implements the gate and the fake scan and cleaning services. Each fake records the call under
 * its own mutex, waits at a Gate outside that lock, then builds its answer from what the test
 * configured. Because of this order, a test can inspect calls and change canned answers while a
 * worker is held. The Gate is a condition variable over a closed flag and a waiter count: workers
 * call passThrough, the test calls open, and hasWaiter tells the test a worker has arrived.
 */
#include "appsupport/FakeEngines.h"

namespace zn::test {

void Gate::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
}

void Gate::open() {
    {
        std::lock_guard lock(mutex_);
        closed_ = false;
    }
    // Notifying after releasing the lock wakes every waiter at once; they then recheck the flag
    // under the lock.
    opened_.notify_all();
}

void Gate::passThrough(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    ++waiters_;
    // The wait returns when the gate is open or the stop token is requested. With the default
    // empty token, only open() releases it. On an open gate the count goes up and down under one
    // lock, so hasWaiter() never sees that caller.
    opened_.wait(lock, stop, [this] { return !closed_; });
    --waiters_;
}

bool Gate::hasWaiter() const {
    std::lock_guard lock(mutex_);
    return waiters_ > 0;
}

void FakeScanService::setResult(CategoryResult result) {
    std::lock_guard lock(mutex_);
    results_[result.category] = std::move(result);
}

void FakeScanService::setDiskInfo(DiskInfo info) {
    std::lock_guard lock(mutex_);
    diskInfo_ = info;
}

Gate& FakeScanService::gate(CleaningCategory category) {
    std::lock_guard lock(mutex_);
    // operator[] creates the gate, open, on first use. std::map elements never move, so the
    // returned reference stays valid while other gates are added.
    return gates_[category];
}

CategoryResult FakeScanService::scanCategory(CleaningCategory category) {
    Gate* gate = nullptr;
    {
        std::lock_guard lock(mutex_);
        scanned_.push_back(category);
        gate = &gates_[category];
    }
    // Waiting outside the lock keeps setResult() and gate() usable while this scan is held.
    gate->passThrough();
    std::lock_guard lock(mutex_);
    // The result is looked up only after the gate, so a setResult() made during the hold decides
    // the answer.
    auto found = results_.find(category);
    if (found != results_.end())
        return found->second;
    return {Uuid::random(), category, {}, 0};
}

DiskInfo FakeScanService::getDiskInfo() {
    std::lock_guard lock(mutex_);
    ++diskInfoReads_;
    return diskInfo_;
}

std::vector<CleaningCategory> FakeScanService::scannedCategories() const {
    std::lock_guard lock(mutex_);
    return scanned_;
}

int FakeScanService::diskInfoReads() const {
    std::lock_guard lock(mutex_);
    return diskInfoReads_;
}

void FakeCleaningService::setFate(const std::string& path, Fate fate) {
    std::lock_guard lock(mutex_);
    fates_[path] = fate;
}

void FakeCleaningService::setAdministratorRemoves(std::set<std::string> paths) {
    std::lock_guard lock(mutex_);
    administratorRemoves_ = std::move(paths);
}

void FakeCleaningService::setPurgeReleases(std::int64_t bytes) {
    std::lock_guard lock(mutex_);
    purgeReleases_ = bytes;
}

CleaningResult FakeCleaningService::cleanItems(const std::vector<CleanableItem>& items,
                                               const std::function<void(double)>& progress, PathReading) {
    {
        std::lock_guard lock(mutex_);
        // The call is recorded before the wait, so cleanCalls() already shows it while the gate
        // holds the clean.
        cleanCalls_.push_back(items);
    }
    gate_.passThrough();
    std::lock_guard lock(mutex_);
    CleaningResult result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // Progress is i+1 out of n; for four items that is 0.25, 0.5, 0.75 and 1.0, and an empty
        // list reports nothing. The callback runs with the mutex held, so it must not call back
        // into this fake.
        progress(static_cast<double>(i + 1) / static_cast<double>(items.size()));
        if (item.category == CleaningCategory::purgeableSpace) {
            // Purgeable items ignore their own size: each adds the configured release and counts
            // as one deletion only when that release is positive.
            result.freedSpace += purgeReleases_;
            result.deletedCount += purgeReleases_ > 0 ? 1 : 0;
            continue;
        }
        // A path with no fate set counts as removed.
        auto fate = fates_.contains(item.path) ? fates_[item.path] : Fate::removed;
        switch (fate) {
        case Fate::removed:
            result.freedSpace += item.size;
            ++result.deletedCount;
            result.deletedPaths.insert(item.path);
            break;
        case Fate::permissionDenied:
            result.deferredToAdmin.push_back(item);
            break;
        case Fate::failed:
            result.errors.push_back(item.name + " at " + item.path + ": Input/output error");
            break;
        case Fate::leftAlone:
            break;
        case Fate::keptForMark:
            result.keptForMarks.push_back({item.path, {item.path + "/pinned", EntryMark::immutable}});
            break;
        }
    }
    return result;
}

CleaningResult FakeCleaningService::cleanWithAdminPrivileges(const std::vector<CleanableItem>& items,
                                                             PathReading) {
    std::lock_guard lock(mutex_);
    administratorCalls_.push_back(items);
    CleaningResult result;
    for (const auto& item : items) {
        // A path in both the removal set and the kept map is removed. Anything in neither becomes
        // an error. This pass does not wait at the gate.
        if (administratorRemoves_.contains(item.path)) {
            result.freedSpace += item.size;
            ++result.deletedCount;
            result.deletedPaths.insert(item.path);
        } else if (const auto kept = administratorKeeps_.find(item.path); kept != administratorKeeps_.end()) {
            result.keptForOtherUsers.push_back({item.path, {kept->second}});
        } else {
            result.errors.push_back(item.name + " at " + item.path + " survived admin removal");
        }
    }
    return result;
}

void FakeCleaningService::setAdministratorKeeps(std::map<std::string, std::string> keptEntries) {
    std::lock_guard lock(mutex_);
    administratorKeeps_ = std::move(keptEntries);
}

std::int64_t FakeCleaningService::purgePurgeableSpace() {
    std::lock_guard lock(mutex_);
    ++purges_;
    return purgeReleases_;
}

int FakeCleaningService::purges() const {
    std::lock_guard lock(mutex_);
    return purges_;
}

std::vector<std::vector<CleanableItem>> FakeCleaningService::cleanCalls() const {
    std::lock_guard lock(mutex_);
    return cleanCalls_;
}

std::vector<std::vector<CleanableItem>> FakeCleaningService::administratorCalls() const {
    std::lock_guard lock(mutex_);
    return administratorCalls_;
}

} // namespace zn::test
