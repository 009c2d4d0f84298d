/*
 * Moves each selected path to the Trash and sorts every path into one list of TrashPassOutcome.
 * The lists are moved, refused, kept for other users, Trash failures with their distinct causes,
 * kept for marks, administrator candidates and plain failures. routeOfRefusedFile decides where a
 * failed move goes: a marked file stays, an administrator pass is offered, or full disk access is
 * flagged. The caller uses the outcome's lists for a later administrator pass and for the
 * messages.
 */
#include "ViewModels/TrashPass.h"

#include "Logic/Removal/AdministratorNeed.h"
#include "Logic/Removal/TrashVerdict.h"
#include "Logic/Utilities/Logger.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Removal/CheckedEntry.h"
#include "Platform/core/Removal/FolderNesting.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace zn {

namespace {

// Tags every log entry of the direct Trash pass.
const std::string kSource = "trashDirectly(urls:completion:)";

void logTrashFailure(const std::string& path, int error) {
    // Logged as an error, with the removal wording of the error number.
    Logger::shared().log("Trash failed for " + path + ": " + removalErrorDescription(error), LogLevel::error,
                         kSource);
}

} // namespace

bool mayGoToLinkResolvingRemoval(const std::string& path) {
    // An entry that cannot even be looked at (a folder closed to the user) is what those passes are for.
    return namesEntryWithoutLinks(path);
}

RefusedFile routeOfRefusedFile(const std::string& path, int errorNumber, const RemovalPathRules& rules,
                               const std::function<bool()>& hasFullDiskAccess) {
    // Only EACCES and EPERM get a route; any other error returns the default.
    if (errorNumber != EACCES && errorNumber != EPERM)
        return {};
    // A mark refuses with EPERM, on the entry or on its folder.
    auto mark = errorNumber == EPERM ? markKeepingEntryAt(path) : std::nullopt;
    // When the administrator could not overcome the refusal, the file stays for its mark, and the
    // mark found, if any, travels with it.
    if (!administratorMayOvercome(errorNumber, mark.has_value()))
        return {RefusedFileRoute::keptForMark, std::move(mark)};
    // A path that reaches a link falls back to the default route.
    if (!mayGoToLinkResolvingRemoval(path))
        return {};
    // hasFullDiskAccess is asked only when the rules do not already name the path as an
    // administrator path.
    if (rules.isLikelyAdministratorRemovalPath(path) || hasFullDiskAccess())
        return {RefusedFileRoute::administratorPass};
    return {RefusedFileRoute::needsFullDiskAccess};
}

TrashPassOutcome trashDirectly(const std::vector<std::string>& paths, const TrashMover& moveToTrash,
                               bool hasFullDiskAccess, const RemovalPathRules& rules) {
    TrashPassOutcome outcome;
    for (const std::string& path : paths) {
        // Checked before anything moves: a link on the way refuses the path outright.
        if (!isReachedWithoutLinks(path)) {
            Logger::shared().log("Refused to move " + path +
                                     " to the Trash: a folder on its way is a symbolic link",
                                 LogLevel::warning, kSource);
            outcome.refused.push_back(path);
            continue;
        }
        // Asked again as the move comes: a place the rules protect never goes, whatever led to it meanwhile.
        if (rules.isHighRisk(path)) {
            Logger::shared().log("Refused to move " + path +
                                     " to the Trash: it is a protected place or holds one",
                                 LogLevel::warning, kSource);
            outcome.refused.push_back(path);
            continue;
        }
        // A possible machine application bundle moves along with entries of other users inside it.
        // Anything else refuses the move.
        const Trash::Outcome moved = moveToTrash(path, rules.mayBeMachineApplicationBundle(path)
                                                           ? Trash::EntriesOfOthers::moveAlongWithBundle
                                                           : Trash::EntriesOfOthers::refuseMove);
        // Taken from the failed move, and used only on the notRefused branch.
        const bool followable = !moved.moved && mayGoToLinkResolvingRemoval(path);
        switch (readTrashOutcome(moved, path)) {
        case TrashVerdict::moved:
            outcome.trashed.push_back(path);
            break;
        case TrashVerdict::alreadyGone:
            Logger::shared().log("Trash skipped for " + path + ": file no longer exists", LogLevel::info,
                                 kSource);
            // A path already gone is counted as trashed and logged only at info level.
            outcome.trashed.push_back(path);
            break;
        case TrashVerdict::keptForOthers: {
            const KeptEntry& kept = *moved.kept;
            Logger::shared().log("Kept " + path + " in place: " + keptEntryText(kept), LogLevel::warning,
                                 kSource);
            outcome.keptForOtherUsers.push_back({path, kept});
            break;
        }
        // A tree too deep to check is no more the administrator's to check: it stays, named with why.
        case TrashVerdict::tooDeep:
        case TrashVerdict::trashFailed: {
            logTrashFailure(path, moved.errorNumber);
            outcome.trashFailures.push_back(path);
            auto& causes = outcome.trashFailureCauses;
            // Causes are kept once each, in the order first met, for trashFailureMessage.
            if (std::find(causes.begin(), causes.end(), moved.errorNumber) == causes.end())
                causes.push_back(moved.errorNumber);
            break;
        }
        case TrashVerdict::failed: {
            const RefusedFile refused =
                routeOfRefusedFile(path, moved.errorNumber, rules, [&] { return hasFullDiskAccess; });
            switch (refused.route) {
            case RefusedFileRoute::keptForMark:
                Logger::shared().log("Kept " + path + " in place: " + refused.mark->path + " is marked " +
                                         markName(refused.mark->mark),
                                     LogLevel::warning, kSource);
                outcome.keptForMarks.push_back({path, *refused.mark});
                break;
            case RefusedFileRoute::administratorPass:
                // Left out of the failures, because a later administrator pass may still remove
                // it.
                outcome.administratorCandidates.push_back(path);
                break;
            case RefusedFileRoute::needsFullDiskAccess:
                outcome.failed.push_back(path);
                // One such path is enough to set the flag for the whole pass.
                outcome.needsFullDiskAccess = true;
                break;
            case RefusedFileRoute::notRefused:
                // A missing folder also reports ENOENT; the file is still there, so that is a failure.
                logTrashFailure(path, moved.errorNumber);
                outcome.failed.push_back(path);
                // Failed paths that were not followable are also listed in failedLinks.
                if (!followable)
                    outcome.failedLinks.push_back(path);
                break;
            }
            break;
        }
        }
    }
    return outcome;
}

} // namespace zn
