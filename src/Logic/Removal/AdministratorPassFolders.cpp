/*
 * Builds the list of folders an administrator pass may remove from, each paired with a test of
 * what it admits: application bundles under the machine's and the home's Applications, .plist or
 * .bom files directly in the receipt folders, and .plist files directly in LaunchDaemons and
 * LaunchAgents. folderAdmitting tries them in insertion order and returns the first folder whose
 * test accepts the path. Paths are standardized before they are compared as text.
 */
#include "Logic/Removal/AdministratorPassFolders.h"

#include "Logic/Scanning/StringNormalization.h"
#include "Platform/core/Files/PathText.h"

namespace zn {

namespace {

std::string standardized(std::string_view path) {
    return PathText::standardizingPath(path, "");
}

bool isInBundle(std::string_view path, std::string_view folder) {
    return AdministratorPassFolders::hasAppBundleComponent(path, folder);
}

bool isReceipt(std::string_view path, std::string_view folder) {
    return AdministratorPassFolders::isDirectFile(path, folder, {"plist", "bom"});
}

bool isLaunchItem(std::string_view path, std::string_view folder) {
    return AdministratorPassFolders::isDirectFile(path, folder, {"plist"});
}

} // namespace

AdministratorPassFolders::AdministratorPassFolders(const std::string& home, const std::string& systemRoot)
    : machineApplications_(standardized(systemRoot + "/Applications")) {
    folders_.push_back({machineApplications_, isInBundle});
    if (!home.empty() && home != "/")
        folders_.push_back({standardized(home + "/Applications"), isInBundle});
    // Both spellings of the receipts folder are listed because the comparison is textual and does
    // not resolve links.
    folders_.push_back({standardized(systemRoot + "/private/var/db/receipts"), isReceipt});
    folders_.push_back({standardized(systemRoot + "/var/db/receipts"), isReceipt});
    folders_.push_back({standardized(systemRoot + "/Library/LaunchDaemons"), isLaunchItem});
    folders_.push_back({standardized(systemRoot + "/Library/LaunchAgents"), isLaunchItem});
}

// Order decides the answer when several folders admit a path; the machine's Applications folder is
// tried first.
std::optional<std::string> AdministratorPassFolders::folderAdmitting(const std::string& path) const {
    for (const Folder& folder : folders_)
        if (folder.admits(path, folder.path))
            return folder.path;
    return std::nullopt;
}

bool AdministratorPassFolders::hasAppBundleComponent(std::string_view path, std::string_view root) {
    std::string base = standardized(root);
    // The root itself is never admitted, only entries below it.
    if (path == base)
        return false;
    // The trailing slash keeps "/Applications" from matching "/ApplicationsOld/x.app".
    if (!base.ends_with('/'))
        base += '/';
    if (!path.starts_with(base))
        return false;
    std::string_view rest = path.substr(base.size());
    // Each component below the root is tested, without regard to case: for root "/Applications"
    // and path "/Applications/Tools/Foo.APP/Contents/x", the pieces are "Tools" and then
    // "Foo.APP", which matches. Empty pieces from doubled slashes are skipped.
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view piece = rest.substr(0, slash);
        if (!piece.empty() && lowercased(piece).ends_with(".app"))
            return true;
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return false;
}

bool AdministratorPassFolders::isDirectFile(std::string_view path, std::string_view directory,
                                            const std::set<std::string>& extensions) {
    // The parent must be the folder itself, so "/Library/LaunchDaemons/a.PLIST" passes because its
    // extension is lowercased first, while "/Library/LaunchDaemons/sub/a.plist" fails.
    return standardized(PathText::deletingLastPathComponent(path)) == standardized(directory) &&
           extensions.contains(lowercased(PathText::pathExtension(path)));
}

} // namespace zn
