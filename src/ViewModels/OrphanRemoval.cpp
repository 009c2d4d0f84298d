/*
 * Permanently deletes or trashes leftover files of removed apps, and turns each result into a line
 * the leftovers screen can show. OrphanRemovalTools bundles the steps as function objects, and
 * forRules builds all of them over one shared LeftoverRules. Every entry point calls checkedPath
 * first, and each later step acts only on the path that check returned. removeOrphans runs in two
 * phases. Each path is first removed as the user. The permission refusals the rules allow are then
 * gathered into one administrator pass, whose report is mapped back to the paths as the caller
 * listed them. trashOrphan does one check and one move.
 */
#include "ViewModels/OrphanRemoval.h"

#include "Logic/Removal/AdministratorNeed.h"
#include "Logic/Removal/OrphanAdminRemoval.h"
#include "Logic/Removal/TrashVerdict.h"
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/FileSystem.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Removal/CheckedEntry.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "Platform/core/Removal/SafeRemoval.h"
#include "Platform/core/Text/VisibleText.h"
#include "ViewModels/RemovalMessages.h"

#include <cerrno>
#include <sys/stat.h>

namespace zn {

namespace {

// Tags the log entries written by permanent removal.
const std::string kSource = "removeSelectedOrphans()";
// The most failures orphanRemovalMessage lists by name. With five failures, three lines are shown,
// followed by "…".
constexpr std::size_t kListedFailures = 3;

} // namespace

OrphanRemovalTools OrphanRemovalTools::forRules(std::shared_ptr<const LeftoverRules> rules, Trash trash) {
    // Kept as a named lambda so the administrator pass gets the same test that removeOrphans
    // applies before choosing which paths reach it.
    const auto mayGoToAdministrator = [rules](const std::string& path) {
        return rules->mayGoToAdministrator(path);
    };
    // Aggregate initialisation, so these must follow the member order of OrphanRemovalTools:
    // checkedPath, mayGoToAdministrator, removePermanently, removeWithAdminPrivileges,
    // moveToTrash. Each lambda captures the shared rules by value, which keeps them alive as long
    // as the tools.
    return {
        [rules](const std::string& path) { return rules->checkedPath(path); },
        mayGoToAdministrator,
        [rules](const std::string& path) { return removeLeftoverPermanently(path, rules->otherPeople()); },
        [mayGoToAdministrator](const std::vector<std::string>& paths) {
            // A new runner for each pass, so one call leaves no state behind for the next.
            SystemAdminRunner runner;
            return removeLeftoversWithAdminPrivileges(paths, runner, mayGoToAdministrator);
        },
        [trash = std::move(trash)](const std::string& path) { return trash.moveToTrash(path); },
    };
}

OrphanRemovalTools OrphanRemovalTools::system() {
    // The current user's rules, with a default-constructed Trash.
    return forRules(LeftoverRules::currentUser(), Trash());
}

OrphanRemoveResult removeLeftoverPermanently(const std::string& path, const OtherPeople& otherPeople,
                                             std::shared_ptr<RemovalFileOperations> operations) {
    // Removes the whole item, leaving in place whatever belongs to the people in `otherPeople`.
    const RemovalResult result =
        SafeRemoval(std::move(operations))
            .removeItem(path, SafeRemoval::Scope::wholeItem, {.keepEntriesOf = otherPeople});
    // The checks run in a fixed order: success, then entries kept for others, then marks only,
    // then permission, then any other failure.
    if (result.succeeded())
        return OrphanRemoveOutcome::removed;
    if (result.keptEntriesOfOthers()) {
        Logger::shared().log("Kept for other users: " + path + ": " + result.description, LogLevel::warning,
                             kSource);
        // Only the first kept entry is reported, even when several stayed.
        return {OrphanRemoveOutcome::keptForAnotherUser, result.keptEntries.front()};
    }
    // A mark stops the administrator too, until root lifts it: no password is asked for in vain.
    if (result.refusedOnlyForMarks()) {
        Logger::shared().log("Kept in place: " + path + ": " + result.description, LogLevel::warning,
                             kSource);
        // Carries the path as given, the first marked entry and how many refusals there were.
        return {OrphanRemoveOutcome::keptForMark,
                {},
                {path, *result.refusals.firstMarked, result.refusals.count}};
    }
    // The branch above has already returned when only marks refused, so false is passed here. This
    // outcome is not logged, because the caller decides what happens next.
    if (administratorMayOvercome(result.errorNumber, result.refusedOnlyForMarks()))
        return OrphanRemoveOutcome::permissionDenied;
    Logger::shared().log("Couldn't remove " + path + ": " + result.description, LogLevel::error, kSource);
    return OrphanRemoveOutcome::failed;
}

// lstat does not follow a final link, so a link counts as present even when its target is gone.
std::optional<RevealPlace> revealPlaceOf(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0)
        return RevealPlace{path, true};
    // Otherwise the parent folder, followed through links, must still be a directory. For example,
    // "/a/b/gone" gives {"/a/b", false}.
    const std::string folder = PathText::deletingLastPathComponent(path);
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return RevealPlace{folder, false};
    return std::nullopt;
}

std::string keptForSafetyText(const std::string& path) {
    return path + " (kept for safety)";
}

// Paths added to `removed` and `failures` are the paths as listed, even though removal acts on the
// checked path.
OrphanRemovalOutcome removeOrphans(const std::vector<std::string>& paths, const OrphanRemovalTools& tools) {
    OrphanRemovalOutcome outcome;
    // Each path as listed, and the entry its check named: the one every later step acts on.
    std::vector<std::pair<std::string, std::string>> forAdministrator;
    for (const std::string& path : paths) {
        const auto checked = tools.checkedPath(path);
        if (!checked) {
            // A refused path is never handed to any removal step.
            outcome.failures.push_back(keptForSafetyText(path));
            continue;
        }
        const OrphanRemoveResult removal = tools.removePermanently(*checked);
        switch (removal.outcome) {
        case OrphanRemoveOutcome::removed:
            outcome.removed.insert(path);
            break;
        case OrphanRemoveOutcome::keptForAnotherUser:
            outcome.failures.push_back(keptEntryText(removal.keptEntry));
            break;
        case OrphanRemoveOutcome::keptForMark:
            outcome.failures.push_back(markedItemText(removal.marked));
            break;
        case OrphanRemoveOutcome::permissionDenied:
            // Permission refusals the rules keep from the administrator become plain failures here
            // and never prompt for a password.
            if (tools.mayGoToAdministrator(*checked))
                forAdministrator.emplace_back(path, *checked);
            else
                outcome.failures.push_back(path);
            break;
        case OrphanRemoveOutcome::failed:
            outcome.failures.push_back(path);
            break;
        }
    }
    // With no candidates, no pass runs and no password is asked for.
    if (forAdministrator.empty())
        return outcome;

    // The pass receives the checked paths, and its report is keyed by them. That is why the pairs
    // hold both paths.
    std::vector<std::string> checkedPaths;
    for (const auto& [path, checked] : forAdministrator)
        checkedPaths.push_back(checked);
    const AdministratorPassResult pass = tools.removeWithAdminPrivileges(checkedPaths);
    const PrivilegedRemovalReport& report = pass.report;
    bool leftAny = false;
    for (const auto& [path, checked] : forAdministrator) {
        // A path the report names as removed counts as removed under its listed name.
        if (report.removed.contains(checked)) {
            outcome.removed.insert(path);
        } else if (const auto marked = report.marked.find(checked); marked != report.marked.end()) {
            // The copy carries the listed path, while the text it produces names the marked entry.
            MarkedItem item = marked->second;
            item.path = path;
            outcome.failures.push_back(markedItemText(item));
        } else if (const auto kept = report.kept.find(checked); kept != report.kept.end()) {
            outcome.failures.push_back(keptEntryText(kept->second));
        } else {
            // Anything the report does not mention is treated as still present.
            outcome.failures.push_back(path);
            leftAny = true;
        }
    }
    // A stop note is added only when the pass stopped part way and at least one of its paths is
    // still failing. If every path was otherwise accounted for, no note is added.
    if (pass.end == AdministratorPassEnd::stoppedPartWay && leftAny)
        outcome.administratorPassStopped = stoppedPartWayText(pass);
    return outcome;
}

std::optional<std::string> orphanRemovalMessage(const std::vector<std::string>& failures,
                                                const std::optional<std::string>& passStopped) {
    // No failures means no message at all.
    if (failures.empty())
        return std::nullopt;
    std::string message = "Zelva Nexal couldn't remove " + std::to_string(failures.size()) + " item(s).\n\n";
    // For example, five failures give "…couldn't remove 5 item(s).", a blank line, three names
    // each on its own line, and then "\n…".
    for (std::size_t i = 0; i < failures.size() && i < kListedFailures; ++i) {
        if (i > 0)
            message += '\n';
        // Each listed name goes through visibleText before it is shown.
        message += visibleText(failures[i]);
    }
    if (failures.size() > kListedFailures)
        message += "\n…";
    if (passStopped)
        message += "\n\n" + *passStopped;
    return message;
}

OrphanTrashResult trashOrphan(const std::string& path, const OrphanRemovalTools& tools) {
    const auto checked = tools.checkedPath(path);
    // A refused path is left untouched.
    if (!checked)
        return OrphanTrashOutcome::keptForSafety;
    const Trash::Outcome moved = tools.moveToTrash(*checked);
    const TrashVerdict verdict = readTrashOutcome(moved, *checked);
    switch (verdict) {
    case TrashVerdict::moved:
        return OrphanTrashOutcome::trashed;
    case TrashVerdict::alreadyGone:
        return OrphanTrashOutcome::alreadyGone;
    case TrashVerdict::keptForOthers:
        // Only this verdict dereferences `kept`.
        return {OrphanTrashOutcome::keptForAnotherUser, *moved.kept};
    case TrashVerdict::trashFailed:
    // These two go straight to the generic failure below.
    case TrashVerdict::tooDeep:
        break;
    case TrashVerdict::failed:
        // A mark refuses with EPERM, and would refuse deleting it for good just as well.
        if (const auto mark = moved.errorNumber == EPERM ? markKeepingEntryAt(*checked) : std::nullopt) {
            Logger::shared().log("Kept " + path + " in place: " + mark->path + " is marked " +
                                     markName(mark->mark),
                                 LogLevel::warning, "moveToTrash(_:)");
            // The result carries the path as the caller gave it, together with the marked entry
            // that was found.
            return {OrphanTrashOutcome::keptForMark, {}, {}, {path, *mark}};
        }
        break;
    }
    // A failure of the Trash itself is worded as a Trash problem. A tree too deep to check, or any
    // other refusal, uses the removal error wording.
    std::string cause = verdict == TrashVerdict::trashFailed ? trashFailureDescription(moved.errorNumber)
                                                             : removalErrorDescription(moved.errorNumber);
    Logger::shared().log("Couldn't move " + path + " to the Trash: " + cause, LogLevel::warning,
                         "moveToTrash(_:)");
    // The cause goes back to the caller so it can show why the file stayed.
    return {OrphanTrashOutcome::failed, {}, std::move(cause)};
}

} // namespace zn
