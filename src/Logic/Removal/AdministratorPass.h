#pragma once

#include "Logic/Removal/PrivilegedRemovalRecords.h"
#include "Platform/core/Processes/AdminRunner.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// How one administrator pass ended.
enum class AdministratorPassEnd {
    nothingRan,     // the user dismissed the authorisation dialog, or nothing could be asked: nothing ran
    ranToItsEnd,    // every place was handled, and the report says what became of each
    notAuthorized,  // the authorisation tool refused or failed before the administrator side began
    stoppedPartWay, // the administrator side began, then ended before it had handled every place
};

// One administrator pass: how it ended and, place by place, what it removed and what it kept for other
// people or for marks.
struct AdministratorPassResult {
    AdministratorPassEnd end = AdministratorPassEnd::nothingRan;
    std::string errorText; // with notAuthorized and stoppedPartWay: what the tool said, for the log
    // With stoppedPartWay: how the administrator side ended, its exit status or the signal that killed it.
    std::optional<int> exitStatus = std::nullopt;
    std::optional<int> terminatingSignal = std::nullopt;
    PrivilegedRemovalReport report = {};
};

// One administrator pass over `records`, each a place in its checked form, in the runner's form (the
// AppleScript form through `runAppleScript`, which gives none when nothing ran). The program form's report
// says what went while the administrator side ran to its end. Where nothing reports (the AppleScript form)
// or the report stopped short (the side was killed, or the tool failed), each place it does not name is
// looked at on disk as it was checked (isGoneFrom): one gone counts as removed, whoever removed it.
AdministratorPassResult
runAdministratorPass(AdminRunner& runner, const std::vector<PrivilegedRemovalRecord>& records,
                     const std::function<std::optional<AdminRunOutcome>()>& runAppleScript);

// What the user is told of a pass that stopped part way: "The administrator pass stopped part way: it was
// killed by signal 9 (Killed)." or "… it exited with status 1."
std::string stoppedPartWayText(const AdministratorPassResult& pass);

} // namespace zn
