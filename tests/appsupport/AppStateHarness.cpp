/*
 * Builds an application state over fakes for tests. It provides helpers that pump the main event
 * loop, fakes that record prompts, permission requests and notifications, a Trash wrapper that
 * injects failures, and an installed-app list whose fetches can be held at a gate. The constructor
 * lays out the fixture folders, leftover rules and Trash and wires them into the uninstall
 * services. services() bundles every fake, or the real replacement when one is set, and
 * makeState() builds the state from that bundle. The destructor releases every gate and drains the
 * thread pool before the state goes away.
 */
#include "appsupport/AppStateHarness.h"

#include "Platform/core/Files/PathText.h"
#include "support/FixtureEngineOptions.h"
#include "support/Privileges.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <sys/stat.h>

namespace zn::test {

// Checks the condition first, so a condition that already holds returns true even with a zero
// limit; the deadline is only looked at after a false check.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Each turn delivers up to 5 ms of queued events, such as results that pool threads post
        // to the main thread, then sleeps 200 µs before checking again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void processQueuedWork() {
    QCoreApplication::processEvents();
}

bool exists(const std::string& path) {
    struct stat info;
    // lstat rather than stat, so a dangling symbolic link still counts as present.
    return ::lstat(path.c_str(), &info) == 0;
}

void FakePrompter::open(const PromptQuestion& question, std::function<void(bool accepted)> answered) {
    questions.push_back(question);
    // Only the latest callback is kept: a second open() before answer() replaces the first one's
    // callback, while `questions` keeps both questions.
    answered_ = std::move(answered);
}

void FakePrompter::answer(bool accept) {
    // Clearing the callback before calling it makes isOpen() false inside the callback, so the
    // callback may open a new question. This requires an open question, because calling an empty
    // std::function throws std::bad_function_call.
    auto answered = std::exchange(answered_, nullptr);
    answered(accept);
}

void FakePermissionRequester::requestAccess(const PermissionPromptContext& context,
                                            std::vector<std::string> failedPaths,
                                            std::function<void()> onGranted) {
    requests.push_back({context, std::move(failedPaths)});
    onGranted_ = std::move(onGranted);
    promptOpen = true;
}

void FakePermissionRequester::grant() {
    promptOpen = false;
    // The action runs at most once; with no pending request, only promptOpen is cleared.
    if (auto action = std::exchange(onGranted_, nullptr))
        action();
}

std::optional<std::string> RecordingNotifier::post(const Notification& notification) {
    posted.push_back(notification);
    // The notification is recorded even when `failure` is set, so tests can check what was
    // attempted.
    return failure;
}

void InjectingTrash::failWith(const std::string& path, int error) {
    std::lock_guard lock(mutex_);
    failures_[path] = error;
}

void InjectingTrash::breakWith(int error) {
    std::lock_guard lock(mutex_);
    trashError_ = error;
}

void InjectingTrash::moveWithoutPrivileges() {
    std::lock_guard lock(mutex_);
    withoutPrivileges_ = true;
}

void InjectingTrash::keepFor(const std::string& path, std::string entry) {
    std::lock_guard lock(mutex_);
    keptEntries_[path] = std::move(entry);
}

Trash::Outcome InjectingTrash::moveToTrash(const std::string& path, Trash::EntriesOfOthers others) {
    bool withoutPrivileges = false;
    {
        std::lock_guard lock(mutex_);
        // Checks run in this order: a broken Trash fails every path, then a per-path error
        // applies, then a kept entry. A path configured more than one way reports the first of
        // these that matches.
        if (trashError_)
            return {false, trashError_, {}, true, {}};
        auto found = failures_.find(path);
        if (found != failures_.end())
            return {false, found->second, {}, false, {}};
        if (auto kept = keptEntries_.find(path); kept != keptEntries_.end())
            return {false, EPERM, {}, true, KeptEntry{kept->second}};
        // The flag is copied under the lock and the real move runs outside it, so a slow move does
        // not block tests that configure the fake from another thread.
        withoutPrivileges = withoutPrivileges_;
    }
    if (!withoutPrivileges)
        return trash_.moveToTrash(path, others);
    // Held for the whole move, so the lowered capabilities cover exactly this call on this thread.
    const ScopedThreadWithoutPrivileges unprivileged;
    return trash_.moveToTrash(path, others);
}

void FakeAppList::set(std::vector<InstalledApp> apps) {
    std::lock_guard lock(mutex_);
    apps_ = std::move(apps);
}

void FakeAppList::holdNextFetch(bool stopsWhenAsked) {
    std::lock_guard lock(mutex_);
    // Each call queues one held fetch. Fetches take them in order, but all of them wait at the one
    // shared gate, so a single open() releases every held fetch.
    heldFetches_.push_back(stopsWhenAsked);
    gate_.close();
}

std::vector<InstalledApp> FakeAppList::fetch(std::stop_token stop) {
    std::vector<InstalledApp> answer;
    std::optional<bool> stopsWhenAsked;
    {
        std::lock_guard lock(mutex_);
        // The answer is copied before any wait, so a set() made while the fetch is held does not
        // change what it returns.
        answer = apps_;
        if (!heldFetches_.empty()) {
            stopsWhenAsked = heldFetches_.front();
            heldFetches_.pop_front();
        }
    }
    if (!stopsWhenAsked)
        return answer;
    // A fetch that does not stop when asked waits with an empty stop token, so only opening the
    // gate releases it.
    gate_.passThrough(*stopsWhenAsked ? stop : std::stop_token());
    if (*stopsWhenAsked && stop.stop_requested()) {
        std::lock_guard lock(mutex_);
        ++stoppedFetches_;
    }
    return answer;
}

int FakeAppList::stoppedFetches() const {
    std::lock_guard lock(mutex_);
    return stoppedFetches_;
}

// Members initialise in their header order, so `tree` exists before `defaults`, and `home` and
// `systemRoot` exist before `leftoverRules`, which reads them.
AppStateHarness::AppStateHarness()
    : defaults(std::make_shared<UserDefaults>(QString::fromStdString(tree.path("settings.ini")))),
      home(tree.folder("home")), systemRoot(tree.folder("system")),
      leftoverRules(std::make_shared<const LeftoverRules>(
          home, ::getuid(), systemRoot, test::fixtureCleaningFolders(tree), test::kUsualPeople)),
      trash(std::make_shared<InjectingTrash>(tree.path("trash"))) {
    Locations::Roots roots{home, systemRoot, home + "/Library/Caches", ""};
    // The lambdas capture copies of these shared pointers rather than the harness, so the rules
    // and Trash stay alive wherever `uninstall` is copied, including into the state through
    // services().
    auto rules = leftoverRules;
    auto injecting = trash;
    // `roots` is captured by value, and each call builds a fresh Locations from it.
    uninstall.locationsProvider = [roots] { return Locations(roots); };
    // The finder's fixed tables name paths in the home folder: the fixture's, never the real one.
    uninstall.appFileScanner =
        appFileScannerWith({makeAppConditions(home), makeSkipConditions(home, systemRoot)});
    uninstall.orphanLocations = [roots] { return Locations(roots); };
    uninstall.offeredOrphans = [rules](const std::string& path) { return rules->offered(path); };
    uninstall.moveToTrash = [injecting](const std::string& path, Trash::EntriesOfOthers others) {
        return injecting->moveToTrash(path, others);
    };
    uninstall.orphanRemoval = OrphanRemovalTools::forRules(rules, injecting->trash());
    uninstall.home = home;
    uninstall.systemRoot = systemRoot;
}

// Opening the gates lets blocked scans, cleans and fetches return. Waiting for the pool then lets
// their tasks finish before the state is destroyed. gate(category) creates any gate not yet used,
// and a new gate is already open.
AppStateHarness::~AppStateHarness() {
    // Let held work finish before the state and the fakes go away.
    for (CleaningCategory category : allCleaningCategories())
        scanner->gate(category).open();
    cleaner->gate().open();
    installedApps->gate().open();
    QThreadPool::globalInstance()->waitForDone();
    state_.reset();
    // Runs whatever was queued to the main thread during teardown while the fakes, destroyed after
    // this body, still exist.
    processQueuedWork();
}

AppStateServices AppStateHarness::services() {
    // The lambdas below own copies of these pointers, so the state keeps the fakes alive on its
    // own. A real service is preferred over its fake when it was set before this call.
    auto table = processes;
    auto access = fullDiskAccess;
    auto apps = installedApps;
    auto haptics = hapticSignals;
    return AppStateServices{
        realScanner ? realScanner : scanner,
        realCleaner ? realCleaner : cleaner,
        [apps](std::stop_token stop) { return apps->fetch(std::move(stop)); },
        [access] { return access->load(); },
        realPermission ? realPermission : permission,
        clock,
        prompter,
        std::make_shared<Workspace>([table] { return table->processes; },
                                    [table](pid_t pid, int signal) {
                                        // No process is signalled: the call is only recorded, and
                                        // 0 is reported back.
                                        table->signalsSent.emplace_back(pid, signal);
                                        return 0;
                                    },
                                    kTestUser),
        defaults,
        [haptics] { ++*haptics; },
        notifier,
        uninstall,
    };
}

AppState& AppStateHarness::makeState(bool performStartupTasks) {
    // The new state is built before the old one is destroyed, so for a moment both exist.
    state_ = std::make_unique<AppState>(performStartupTasks, services());
    return *state_;
}

void AppStateHarness::runBrowser(pid_t pid, const std::string& executable) {
    // The fake workspace reads this shared table on each call, so a process added after
    // makeState() is seen too.
    processes->processes.push_back({pid, 1, kTestUser, executable});
}

CleanableItem makeItem(CleaningCategory category, const std::string& path, std::int64_t size,
                       bool selectedByDefault) {
    // Each item gets a fresh random id, so two items with the same path are still distinct. The
    // name is the last component of the path, for example "b" for "/a/b".
    return {Uuid::random(), PathText::lastPathComponent(path), path, size, category, selectedByDefault,
            std::nullopt};
}

CategoryResult makeResult(CleaningCategory category, std::vector<CleanableItem> items) {
    // The total is taken before the items are moved into the result.
    std::int64_t total = totalSizeOf(items);
    return {Uuid::random(), category, std::move(items), total};
}

} // namespace zn::test
