/*
 * Removes leftovers as administrator. Every path must first pass the caller's check; then one `rm
 * -rf` for all of them runs through the administrator pass. Paths are single-quoted for the shell,
 * and the command is wrapped as an AppleScript string.
 */
#include "Logic/Removal/OrphanAdminRemoval.h"

#include "Logic/Utilities/Logger.h"
#include "Logic/Removal/AdministratorPass.h"

namespace zn {

namespace {

const std::string kSource = "removeWithAdminPrivileges(_:)";

std::string replacingAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a replacement that itself holds `from`, as the
    // quote's does, is not matched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Built with append, not literal + temporary: GCC 12 warns falsely (-Wrestrict) on that in optimised builds.
std::string singleQuoted(const std::string& path) {
    // Each single quote closes the quoting, adds a double-quoted quote and reopens it: a'b becomes
    // 'a'"'"'b'.
    return std::string("'").append(replacingAll(path, "'", "'\"'\"'")).append("'");
}

} // namespace

std::string leftoverRemovalShellCommand(const std::vector<std::string>& paths) {
    // "--" ends the options, so a path that starts with "-" is still taken as a name.
    std::string command = "rm -rf --";
    for (const std::string& path : paths)
        command.append(" ").append(singleQuoted(path));
    return command;
}

AdminCommand leftoverRemovalAdminCommand(const std::vector<std::string>& paths) {
    std::string command = leftoverRemovalShellCommand(paths);
    // Backslashes are doubled before quotes are escaped; the other order would also double the
    // backslashes just added before the quotes.
    std::string escaped = replacingAll(replacingAll(command, "\\", "\\\\"), "\"", "\\\"");
    return {"do shell script \"" + escaped + "\" with administrator privileges", std::move(command)};
}

AdministratorPassResult
removeLeftoversWithAdminPrivileges(const std::vector<std::string>& paths, AdminRunner& runner,
                                   const std::function<bool(const std::string&)>& mayGoToAdministrator) {
    if (paths.empty())
        return {};
    // One refused path refuses the whole batch before the runner is used, so nothing is removed.
    for (const std::string& path : paths)
        if (!mayGoToAdministrator(path)) {
            Logger::shared().log("Refusing admin escalation for unsafe path: " + path, LogLevel::warning,
                                 kSource);
            return {};
        }

    std::vector<PrivilegedRemovalRecord> records;
    for (const std::string& path : paths)
        records.push_back({std::nullopt, path});
    AdministratorPassResult pass =
        runAdministratorPass(runner, records, [&] { return runner.run(leftoverRemovalAdminCommand(paths)); });
    if (pass.end == AdministratorPassEnd::notAuthorized || pass.end == AdministratorPassEnd::stoppedPartWay)
        Logger::shared().log("Admin removal of leftovers failed: " + pass.errorText, LogLevel::error,
                             kSource);
    return pass;
}

} // namespace zn
