#include "Logic/Removal/AdministratorPass.h"

#include "Platform/core/Removal/CheckedEntry.h"

#include <cstring>

namespace zn {

namespace {

using Status = AdminRunOutcome::Status;

AdministratorPassEnd endOf(const AdminRunOutcome& outcome, AdminRunner::Form form) {
    if (outcome.status == Status::cancelled)
        return AdministratorPassEnd::nothingRan;
    if (outcome.status == Status::succeeded)
        return AdministratorPassEnd::ranToItsEnd;
    // The AppleScript form cannot tell a refusal from a failure under way.
    if (form == AdminRunner::Form::appleScript || !outcome.started)
        return AdministratorPassEnd::notAuthorized;
    return AdministratorPassEnd::stoppedPartWay;
}

// Each place the report does not name and nothing is left at (as it was checked) counts as removed.
void lookAtUnreportedPlaces(const std::vector<PrivilegedRemovalRecord>& records,
                            PrivilegedRemovalReport& report) {
    for (const PrivilegedRemovalRecord& record : records)
        if (!report.removed.contains(record.path) && !report.kept.contains(record.path) &&
            !report.marked.contains(record.path) && isGoneFrom(record.path))
            report.removed.insert(record.path);
}

} // namespace

AdministratorPassResult
runAdministratorPass(AdminRunner& runner, const std::vector<PrivilegedRemovalRecord>& records,
                     const std::function<std::optional<AdminRunOutcome>()>& runAppleScript) {
    const AdminRunner::Form form = runner.form();
    std::optional<AdminRunOutcome> outcome;
    if (form == AdminRunner::Form::privilegedProgram)
        outcome = runner.runPrivilegedRemoval(encodePrivilegedRemovalRecords(records));
    else
        outcome = runAppleScript();
    if (!outcome)
        return {};
    AdministratorPassResult result{endOf(*outcome, form), outcome->errorText, outcome->exitStatus,
                                   outcome->terminatingSignal,
                                   decodePrivilegedRemovalReport(outcome->report)};
    if (result.end == AdministratorPassEnd::nothingRan)
        return {};
    // A program form that ran to its end has judged every place; anything else is judged here.
    if (form == AdminRunner::Form::appleScript || result.end != AdministratorPassEnd::ranToItsEnd)
        lookAtUnreportedPlaces(records, result.report);
    return result;
}

std::string stoppedPartWayText(const AdministratorPassResult& pass) {
    std::string why;
    if (pass.terminatingSignal)
        why = "it was killed by signal " + std::to_string(*pass.terminatingSignal) + " (" +
              ::strsignal(*pass.terminatingSignal) + ")";
    else if (pass.exitStatus)
        why = "it exited with status " + std::to_string(*pass.exitStatus);
    else
        why = "it was stopped";
    return "The administrator pass stopped part way: " + why + ".";
}

} // namespace zn
