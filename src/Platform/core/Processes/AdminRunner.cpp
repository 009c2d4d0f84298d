/*
 * Implements both administrator forms over runProcess. run wraps osascript in a shell so its
 * errors arrive on standard output. runPrivilegedRemoval starts this program under pkexec and uses
 * the start marker to tell the program's own exit from pkexec's. Both wait without a practical
 * limit and turn failures into text through startFailure and exitText. form picks AppleScript
 * whenever osascript is executable, while isAvailable accepts either tool.
 */
#include "Platform/core/Processes/AdminRunner.h"

#include "Platform/core/Processes/Process.h"

#include <cstring>
#include <unistd.h>
#include <vector>

namespace zn {

namespace {

// The authorisation dialog may stay open as long as the user likes.
constexpr auto kUnboundedWait = std::chrono::hours(24 * 365);

// polkit's pkexec exits with 126 when the dialog was dismissed and 127 when authorisation failed.
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorized = 127;

// Relative or empty paths are refused without touching the file system.
bool isExecutable(const std::string& path) {
    return !path.empty() && path.front() == '/' && ::access(path.c_str(), X_OK) == 0;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    // Example: " ok\n" gives "ok". All-blank text gives "", which lets callers fall back to
    // exitText.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

AdminRunOutcome failed(std::string text) {
    return {AdminRunOutcome::Status::failed, std::move(text)};
}

std::string startFailure(const std::string& tool, const ProcessResult& result) {
    return "Cannot start " + tool + ": " + std::strerror(result.startErrno);
}

// A signal is reported first. When there is neither a signal nor a status, as after runProcess's
// time limit killed the child, the middle text is used.
std::string exitText(const std::string& what, const ProcessResult& result) {
    if (result.terminatingSignal)
        return what + " was killed by signal " + std::to_string(*result.terminatingSignal);
    if (!result.exitStatus)
        return what + " was stopped by a signal";
    return what + " exited with status " + std::to_string(*result.exitStatus);
}

} // namespace

std::string currentProgramPath() {
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink adds no terminator and truncates silently, so a length that fills the usable buffer
    // is treated as possibly cut and gives "".
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size() - 1)
        return {};
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    // A program replaced or removed since it started shows as "<path> (deleted)": that file is not us.
    if (path.front() != '/' || ::access(path.c_str(), X_OK) != 0)
        return {};
    return path;
}

SystemAdminRunner::SystemAdminRunner(AdminRunnerTools tools) : tools_(std::move(tools)) {
    // Resolved once here. An empty result makes every privileged removal fail with the cannot-find
    // message.
    if (tools_.program.empty())
        tools_.program = currentProgramPath();
}

AdminRunner::Form SystemAdminRunner::form() const {
    return isExecutable(tools_.osascript) ? Form::appleScript : Form::privilegedProgram;
}

bool SystemAdminRunner::isAvailable() const {
    return isExecutable(tools_.osascript) || isExecutable(tools_.pkexec);
}

AdminRunOutcome SystemAdminRunner::run(const AdminCommand& command) {
    if (!isExecutable(tools_.osascript))
        return failed("No administrator runner: " + tools_.osascript + " does not exist");
    // osascript reports errors on its error stream; the shell folds that into the output we read.
    ProcessRequest request{tools_.shell,
                           {"-c", "exec \"$0\" -e \"$1\" 2>&1", tools_.osascript, command.appleScript}};
    // runProcess kills the child at its deadline; a year keeps that from cutting the dialog short.
    request.timeLimit = kUnboundedWait;
    ProcessResult result = runProcess(request);
    if (!result.started)
        return failed(startFailure(tools_.shell, result));
    if (result.succeeded())
        return {AdminRunOutcome::Status::succeeded, {}};
    std::string text = trimmed(result.standardOutput);
    // AppleScript's error -128 is the user's cancel. The output was trimmed first, so a trailing
    // newline does not hide this suffix.
    if (text.ends_with("(-128)"))
        return {AdminRunOutcome::Status::cancelled, text};
    if (text.empty())
        text = exitText("osascript", result);
    return failed(text);
}

AdminRunOutcome SystemAdminRunner::runPrivilegedRemoval(const std::string& input) {
    if (!isExecutable(tools_.pkexec))
        return failed("No administrator runner: neither " + tools_.osascript + " nor " + tools_.pkexec +
                      " exists");
    if (!isExecutable(tools_.program))
        return failed("Cannot find this program to run it as administrator");
    ProcessRequest request{tools_.pkexec, {tools_.program, std::string(kPrivilegedRemovalArgument)}};
    request.standardInput = input;
    request.timeLimit = kUnboundedWait;
    ProcessResult result = runProcess(request);
    if (!result.started)
        return failed(startFailure(tools_.pkexec, result));

    // Only this program writes the marker first, so when it is present the exit status is the
    // program's own and not pkexec's 126 or 127.
    if (result.standardOutput.starts_with(kPrivilegedRemovalStartMarker)) {
        AdminRunOutcome outcome = result.succeeded() ? AdminRunOutcome{AdminRunOutcome::Status::succeeded, {}}
                                                     : failed(exitText("The administrator removal", result));
        // Everything after the marker is kept even when the removal failed, so the caller can see
        // how far it got.
        outcome.report = result.standardOutput.substr(kPrivilegedRemovalStartMarker.size());
        outcome.started = true;
        outcome.exitStatus = result.exitStatus;
        outcome.terminatingSignal = result.terminatingSignal;
        return outcome;
    }
    // Our program never started: whatever went wrong was the authorisation.
    if (result.exitStatus == kPkexecDismissed)
        return {AdminRunOutcome::Status::cancelled, "User canceled. (-128)"};
    if (result.exitStatus == kPkexecNotAuthorized)
        return failed("Not authorized (pkexec exit status 127)");
    return failed(exitText("pkexec", result));
}

} // namespace zn
