#pragma once

#include <string>
#include <string_view>

namespace zn {

// The package tools whose answer to where their cache lies a scan takes.
enum class PackageTool { npm, yarn, pnpm };

std::string_view packageToolName(PackageTool tool);

// What a folder holds, read against what a tool keeps in its cache.
struct ToolCacheLayout {
    enum class Contents {
        onlyTheToolsCache, // nothing but the tool's own entries (or nothing at all)
        missing,           // nothing at the path
        somethingElse,     // an entry the tool does not keep there, or a folder that cannot be read
    };
    Contents contents;
    std::string strayEntry = {}; // the first such entry's name, when one was read
};

// Reads the folder at `resolvedFolder` (absolute, standardised, its links resolved), opened from "/"
// without following a link, against the layout `tool` documents for its cache:
// - npm: the folders "_cacache", "_logs", "_npx", "_locks" and "_prebuilds", and its own small files
//   "_update-notifier-last-checked" and "anonymous-cli-metrics.json";
// - pnpm, a store's version folder ("…/store/v3"): the folders "files", "index", "links", "projects" and
//   "tmp";
// - Yarn: the folders named "npm-…" and ".tmp" of its classic cache, or the "*.zip" files of a newer one.
// A folder of that name must be a folder and a file a plain file: a link is something else. Why: a tool's
// setting is text anyone can mistype, and only a folder that holds nothing but that tool's cache may go
// as a whole on its word.
ToolCacheLayout readToolCacheLayout(PackageTool tool, const std::string& resolvedFolder);

} // namespace zn
