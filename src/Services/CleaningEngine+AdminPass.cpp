/*
 * Runs the administrator pass of a clean. cleanWithAdminPrivileges checks each item again with the
 * admin-pass rules and builds one record per distinct resolved path. It hands those records to
 * runAdministratorPass, with runAppleScriptRemoval as the way to run them, and then readReport
 * sorts every validated item into removed, kept for a mark, kept for other users or survivor.
 * operationMutex_ is held for the whole pass, so the pass does not interleave with other locked
 * operations of the engine.
 */
#include "Services/CleaningEngine.h"

#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/PathResolution.h"
#include "Logic/Removal/AdministratorPass.h"
#include "Services/CleaningEngine+Staging.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace zn {

namespace {

const std::string kSource = "cleanWithAdminPrivileges(items:)";

// Every survivor adds exactly one error, and the survivor count taken after readReport relies on
// that.
void reportSurvivor(const CleanableItem& item, CleaningResult& result) {
    std::string text = item.name + " at " + item.path + " survived admin removal";
    Logger::shared().log("Admin pass survivor: " + text, LogLevel::error, kSource);
    result.errors.push_back(std::move(text));
}

} // namespace

CleaningResult CleaningEngine::cleanWithAdminPrivileges(const std::vector<CleanableItem>& items,
                                                        PathReading reading) {
    std::lock_guard lock(operationMutex_);
    Logger::shared().log("Admin pass starting with " + std::to_string(items.size()) + " item(s)",
                         LogLevel::info, kSource);

    ValidatedItems validated;
    for (const auto& item : items) {
        // Relative path text never reaches pathToJudge. An item that does not resolve, or that the
        // rules refuse, is dropped with a warning and appears nowhere in the result, not even as a
        // survivor.
        const auto resolved =
            CleaningPathRules::isAbsolutePathText(item.path) ? pathToJudge(item.path, reading) : std::nullopt;
        if (!resolved || !rules_.admitsInAdminPass(item.category, *resolved)) {
            Logger::shared().log("Refusing admin escalation for unsafe path: " + item.path, LogLevel::warning,
                                 kSource);
            continue;
        }
        validated.emplace_back(&item, *resolved);
    }
    if (validated.empty()) {
        Logger::shared().log("Admin pass: no items survived validation", LogLevel::warning, kSource);
        // Nothing is run when no item passed, and the result is empty with no errors.
        return {};
    }

    std::vector<PrivilegedRemovalRecord> records;
    // Two items that resolve to one place give a single record: "/x/link" and "/x/real", both
    // resolving to "/x/real", send "/x/real" once.
    std::unordered_set<std::string> listed;
    for (const auto& [item, resolved] : validated)
        if (listed.insert(resolved).second)
            records.push_back({item->category, resolved});
    const AdministratorPassResult pass =
        runAdministratorPass(*adminRunner_, records, [&] { return runAppleScriptRemoval(records); });
    // Nothing ran, so nothing was removed and no item is judged.
    if (pass.end == AdministratorPassEnd::nothingRan)
        return {};
    if (pass.end != AdministratorPassEnd::ranToItsEnd)
        Logger::shared().log("Admin clean failed: " + pass.errorText, LogLevel::error, kSource);

    // Judged per path, whatever the outcome: a partial failure still removed what it removed.
    CleaningResult result;
    readReport(validated, pass.report, result);
    // The result was empty before readReport, and only reportSurvivor adds errors there, so this
    // counts exactly the items that stayed.
    const std::size_t survivors = result.errors.size();
    // Said only where something stayed: the authorisation refused before anything began, or the
    // administrator side began and stopped before it got to everything.
    if (pass.end == AdministratorPassEnd::notAuthorized && survivors > 0) {
        // Put first so that the cause comes before the list of survivors.
        result.errors.insert(result.errors.begin(), "Administrator authorization failed");
    } else if (pass.end == AdministratorPassEnd::stoppedPartWay && survivors > 0) {
        result.administratorPassStopped = stoppedPartWayText(pass);
        result.errors.insert(result.errors.begin(), *result.administratorPassStopped);
    }
    Logger::shared().log("Admin pass complete: " + std::to_string(result.deletedCount) + " deleted, " +
                             std::to_string(survivors) + " survived",
                         LogLevel::info, kSource);
    return result;
}

// The list goes to a private file that a root shell reads. Nothing there checks the paths again, which
// is why only the AppleScript form (macOS) works this way.
std::optional<AdminRunOutcome>
CleaningEngine::runAppleScriptRemoval(const std::vector<PrivilegedRemovalRecord>& records) const {
    // Each place once, separated by NUL bytes, with none after the last.
    std::string list;
    for (const PrivilegedRemovalRecord& record : records) {
        // A separator goes only between paths: records "/a" and "/b" give "/a\0/b".
        if (!list.empty())
            list.push_back('\0');
        list += record.path;
    }

    std::string errorDescription;
    const auto stagingPath = writeAdminStagingFile(temporaryDirectory_, list, errorDescription);
    if (!stagingPath) {
        Logger::shared().log("Couldn't stage admin path list: " + errorDescription, LogLevel::error, kSource);
        return std::nullopt;
    }
    const AdminRunOutcome outcome = adminRunner_->run(adminRemovalCommand(*stagingPath));
    ::unlink(stagingPath->c_str());
    return outcome;
}

void CleaningEngine::readReport(const ValidatedItems& validated, const PrivilegedRemovalReport& said,
                                CleaningResult& result) const {
    std::unordered_set<std::string> counted;
    for (const auto& [item, resolved] : validated) {
        // Looked up before the branches because a marked item may also have kept entries of other
        // users, and both are then reported.
        const auto kept = said.kept.find(resolved);
        // Removed wins over marked and kept, and an item in none of the three sets is a survivor.
        if (said.removed.contains(resolved)) {
            countRemoved(*item, resolved, counted, result);
        } else if (const auto marked = said.marked.find(resolved); marked != said.marked.end()) {
            const MarkedEntry& entry = marked->second.markedEntry;
            Logger::shared().log("Kept in place: " + item->name + " at " + item->path + ": " + entry.path +
                                     " is marked " + markName(entry.mark),
                                 LogLevel::warning, kSource);
            result.keptForMarks.push_back({item->path, entry, marked->second.entriesKept});
            if (kept != said.kept.end())
                result.keptForOtherUsers.push_back({item->path, kept->second});
        } else if (kept != said.kept.end()) {
            Logger::shared().log("Kept for other users: " + item->name + " at " + item->path + ": " +
                                     keptEntryText(kept->second),
                                 LogLevel::warning, kSource);
            result.keptForOtherUsers.push_back({item->path, kept->second});
        } else {
            reportSurvivor(*item, result);
        }
    }
}

void CleaningEngine::countRemoved(const CleanableItem& item, const std::string& resolved,
                                  std::unordered_set<std::string>& counted, CleaningResult& result) const {
    result.deletedPaths.insert(item.path);
    forgetTrashRecord(item.category, resolved);
    // Two items that resolve to one place were removed once.
    if (counted.insert(resolved).second) {
        ++result.deletedCount;
        result.freedSpace = saturatingAdd(result.freedSpace, item.size);
    }
}

} // namespace zn
