#pragma once

#include "Platform/core/Removal/Trash.h"
#include "Services/CleaningEngine.h"
#include "Logic/Removal/RemovalPathRules.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// Moves one path to the Trash; the real one is Trash::moveToTrash.
using TrashMover = std::function<Trash::Outcome(const std::string& path, Trash::EntriesOfOthers others)>;

// Where each file of the uninstaller's Trash pass ended up.
struct TrashPassOutcome {
    std::vector<std::string> trashed; // moved to the Trash, or already gone
    bool needsFullDiskAccess = false; // a permission failure that the administrator pass will not see
    std::vector<std::string> administratorCandidates;
    std::vector<std::string> failed;
    // Left in place because the Trash itself could not take them: no other way of removing them is tried.
    std::vector<std::string> trashFailures;
    // Why, as error numbers (ENOSPC for a full disk), each cause once, in the order met.
    std::vector<int> trashFailureCauses;
    // The links among `failed`: never retried, since a retry removes what a link leads to.
    std::vector<std::string> failedLinks;
    std::vector<std::string> refused; // reached through a link: left alone
    // Left in place because they are, or hold, an entry of another user: each with the first such entry.
    std::vector<KeptItem> keptForOtherUsers;
    // Left in place because a mark (immutable, append-only) on them or their folder stops every move,
    // root's too: each with the marked entry. Never sent to the administrator pass.
    std::vector<MarkedItem> keptForMarks;

    bool operator==(const TrashPassOutcome&) const = default;
};

// Where the uninstaller sends a file that the system would not let it take.
enum class RefusedFileRoute {
    notRefused,          // no refusal of permission: a failure of its own, or a link (see trashDirectly)
    keptForMark,         // a mark on it or its folder refused it, which stops root too
    administratorPass,   // worth the administrator's password
    needsFullDiskAccess, // a permission failure the administrator pass will not see: the access retry's
};
struct RefusedFile {
    RefusedFileRoute route = RefusedFileRoute::notRefused;
    std::optional<MarkedEntry> mark = std::nullopt; // with keptForMark
};
// The one decision, from the error number (`errorNumber`, of the move or of a look at the rights before
// it) and the marks on the file and its folder, of where a file goes that the uninstaller could not take:
// a permission failure (EACCES, EPERM) that a mark explains is kept for it; one of a path that may go to a
// link-resolving removal goes to the administrator pass where the rules call the path an administrator
// removal or Full Disk Access is present (asked only then), otherwise it asks for access.
RefusedFile routeOfRefusedFile(const std::string& path, int errorNumber, const RemovalPathRules& rules,
                               const std::function<bool()>& hasFullDiskAccess);

// Whether a path that the Trash pass could not move may go to the administrator pass or the access retry.
// Those removals are not the Trash's single move, so a path with a link on its way, or one that is itself
// a link, may not. Asked again right before the administrator pass, which may come a while later; the
// engine asks once more as it takes the path (PathReading::asChecked), for the retry too.
bool mayGoToLinkResolvingRemoval(const std::string& path);

// The uninstaller's Trash pass over `paths`, in order; blocking, run off the main thread. Right before
// each move the path is checked once more: one with a symbolic link on its way is refused, since the
// move would take an entry from another folder than the one the user was shown; the move itself then acts
// on the path as checked. A failure of the Trash itself (it cannot be made or written) leaves the file in
// place and is only reported. A permission failure of the file's own goes where routeOfRefusedFile says:
// kept for a mark, to the administrator pass, or failed asking for access. A link is the exception: both
// of those passes remove what a link leads to, so a link that cannot be moved (and no mark keeps) simply
// fails, and is named in `failedLinks`. A path
// reported missing counts as trashed only when it really is gone. Nothing that is, or holds, another
// person's entry moves (it is kept and named), but an application bundle in the machine's applications
// folder, which is the machine's whoever installed it.
TrashPassOutcome trashDirectly(const std::vector<std::string>& paths, const TrashMover& moveToTrash,
                               bool hasFullDiskAccess, const RemovalPathRules& rules);

} // namespace zn
