/*
 * Decides whether a folder holds nothing but what one package tool keeps in its cache.
 * readToolCacheLayout opens the folder without following links and reads its entries. Each entry's
 * name is looked up in kindKeptAs's per-tool lists, and its real type, taken without following a
 * link, must match the kind that name should be. A stray entry, an unreadable folder or a read
 * error turns the answer into somethingElse, and a missing path is reported on its own.
 */
#include "Logic/Removal/ToolCacheLayout.h"

#include "Platform/core/Files/FolderEntries.h"
#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace zn {

namespace {

enum class EntryKind { folder, file };

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const std::string_view candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// The kind of entry `tool` keeps under `name` in its cache; none for a name it does not keep there.
std::optional<EntryKind> kindKeptAs(PackageTool tool, std::string_view name) {
    switch (tool) {
    case PackageTool::npm:
        if (isAnyOf(name, {"_cacache", "_logs", "_npx", "_locks", "_prebuilds"}))
            return EntryKind::folder;
        if (isAnyOf(name, {"_update-notifier-last-checked", "anonymous-cli-metrics.json"}))
            return EntryKind::file;
        return std::nullopt;
    case PackageTool::pnpm:
        if (isAnyOf(name, {"files", "index", "links", "projects", "tmp"}))
            return EntryKind::folder;
        return std::nullopt;
    case PackageTool::yarn:
        // A bare "npm-" or ".zip" is refused by the length checks: a name must add something to
        // the prefix or suffix.
        if (name == ".tmp" || (name.starts_with("npm-") && name.size() > 4))
            return EntryKind::folder;
        if (name.ends_with(".zip") && name.size() > 4)
            return EntryKind::file;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::string_view packageToolName(PackageTool tool) {
    switch (tool) {
    case PackageTool::npm:
        return "npm";
    case PackageTool::yarn:
        return "yarn";
    case PackageTool::pnpm:
        return "pnpm";
    }
    return "";
}

ToolCacheLayout readToolCacheLayout(PackageTool tool, const std::string& resolvedFolder) {
    using Contents = ToolCacheLayout::Contents;
    UniqueFd path;
    // Only ENOENT means nothing is there; any other failure to open the folder counts as something
    // else.
    if (const int error = openFolderWithoutLinks(resolvedFolder, path); error != 0)
        return {error == ENOENT ? Contents::missing : Contents::somethingElse};
    const UniqueFd folder(::openat(path.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return {Contents::somethingElse};
    // A folder with no entries at all keeps this answer.
    ToolCacheLayout layout{Contents::onlyTheToolsCache};
    const int error = readFolderEntries(folder.get(), [&](const FolderEntry& entry) {
        const std::optional<EntryKind> kept = kindKeptAs(tool, entry.name);
        struct stat info;
        // Because AT_SYMLINK_NOFOLLOW is used, a link named "_cacache" reports as a link, fails
        // S_ISDIR and makes the whole folder something else.
        const bool asKept = kept && ::fstatat(folder.get(), entry.name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                            (*kept == EntryKind::folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode));
        if (!asKept)
            layout = {Contents::somethingElse, entry.name};
        return asKept;
    });
    if (error != 0)
        return {Contents::somethingElse, layout.strayEntry};
    return layout;
}

} // namespace zn
