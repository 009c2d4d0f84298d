/*
 * Test helpers shared by the cleaning-engine tests. They build selected items for fixture paths,
 * check whether paths exist, and read back what the shared Logger recorded. Two doubles replace
 * the admin runner and the volume reader. LogCapture remembers the newest log entry when it is
 * built and drains the main queue before every read, so a test sees only what its own steps
 * logged. RecordingAdminRunner keeps each call in order and returns what its replaceable callbacks
 * return. SequencedFreeSpace uses up one reading per call, so the engine's call order decides what
 * each call sees.
 */
#pragma once

#include "Logic/Utilities/Logger.h"
#include "Platform/core/Processes/MainQueue.h"
#include "Services/CleaningEngine.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zn::test {

// The name is the text after the last slash, or the whole path when there is none: "/a/b/c.txt"
// gives "c.txt" and "c.txt" gives itself. Each call draws a fresh random id.
inline CleanableItem itemAt(const std::string& path, std::int64_t size = 100,
                            CleaningCategory category = CleaningCategory::userCache) {
    CleanableItem item;
    item.id = Uuid::random();
    auto slash = path.rfind('/');
    item.name = slash == std::string::npos ? path : path.substr(slash + 1);
    item.path = path;
    item.size = size;
    item.category = category;
    item.isSelected = true;
    return item;
}

// lstat judges a symlink itself, so a dangling link counts as existing. Any lstat failure, not
// only a missing path, reads as false.
inline bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The shared logger's entries written after construction.
class LogCapture {
public:
    // The fields copied from a logger entry; the defaulted == lets tests compare whole lines.
    struct Line {
        std::string message;
        LogLevel level;
        std::string source;
        bool operator==(const Line&) const = default;
    };

    // When the log is empty, last_ stays unset and every later entry counts.
    LogCapture() {
        MainQueue::drainPending();
        const auto& entries = Logger::shared().entries();
        if (!entries.empty())
            last_ = entries.back().id;
    }

    std::vector<Line> lines() const {
        MainQueue::drainPending();
        const auto& entries = Logger::shared().entries();
        auto it = entries.begin();
        // The search starts just past the remembered entry. If that id is no longer among the
        // entries, `it` stays at begin and every current entry is returned.
        if (last_)
            for (auto search = entries.begin(); search != entries.end(); ++search)
                if (search->id == *last_)
                    it = std::next(search);
        std::vector<Line> result;
        for (; it != entries.end(); ++it)
            result.push_back({it->message, it->level, it->source});
        return result;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> result;
        for (const auto& line : lines())
            result.push_back(line.message);
        return result;
    }

private:
    std::optional<Uuid> last_;
};

// Records every command and every input of the program form; `onRun` and `onPrivilegedRun` may act like
// the removal (or not) and choose the outcome. The AppleScript form unless told otherwise.
class RecordingAdminRunner : public AdminRunner {
public:
    Form runnerForm = Form::appleScript;
    std::vector<AdminCommand> commands;
    std::vector<std::string> privilegedInputs;
    // The defaults succeed without touching any file. A test that needs an entry gone must remove
    // it in its own callback.
    std::function<AdminRunOutcome(const AdminCommand&)> onRun = [](const AdminCommand&) {
        return AdminRunOutcome{AdminRunOutcome::Status::succeeded, {}};
    };
    std::function<AdminRunOutcome(const std::string&)> onPrivilegedRun = [](const std::string&) {
        return AdminRunOutcome{AdminRunOutcome::Status::succeeded, {}};
    };

    Form form() const override { return runnerForm; }
    bool isAvailable() const override { return true; }
    AdminRunOutcome run(const AdminCommand& command) override {
        // Recorded before the callback runs, so a call counts even when its outcome is a failure.
        commands.push_back(command);
        return onRun(command);
    }
    AdminRunOutcome runPrivilegedRemoval(const std::string& input) override {
        privilegedInputs.push_back(input);
        return onPrivilegedRun(input);
    }
};

// Free-space readings handed out in order; an empty reading (or none left) is an unreadable volume.
class SequencedFreeSpace : public VolumeInfo {
public:
    explicit SequencedFreeSpace(std::deque<std::optional<std::int64_t>> freeBytes)
        : readings_(std::move(freeBytes)) {}

    FileSystemSize fileSystemSize(const std::string& path) const override {
        paths_.push_back(path);
        FileSystemSize size;
        // With no reading left, or an empty one, only errorDescription is set. For readings {1000,
        // nullopt}, the first call is readable with 1000 free and every later call is not.
        if (readings_.empty() || !readings_.front()) {
            size.errorDescription = "The volume could not be read";
        } else {
            size.readable = true;
            // A fixed total, so only the free figure changes from call to call.
            size.totalBytes = 500'000'000'000;
            size.freeBytes = *readings_.front();
        }
        // An empty reading also uses up its turn.
        if (!readings_.empty())
            readings_.pop_front();
        return size;
    }
    Capacities capacities(const std::string&) const override { return {}; }
    const std::vector<std::string>& askedPaths() const { return paths_; }

private:
    // Mutable because the overridden VolumeInfo methods are const. paths_ keeps every asked path
    // in call order.
    mutable std::deque<std::optional<std::int64_t>> readings_;
    mutable std::vector<std::string> paths_;
};

} // namespace zn::test
