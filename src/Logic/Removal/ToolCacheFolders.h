#pragma once

#include "Logic/Removal/ToolCacheLayout.h"
#include "Models/CleaningCategory.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The folders package tools named as their caches in the latest scan of each category, as that scan
// accepted them (see ToolCacheAnswerRule), each where its links led then. A clean of that category may
// remove exactly such a folder, as a whole, while it still holds only that tool's cache: the scan that
// asked the tool vouches for the place, while an item's path alone is only text. Shared by the scan engine,
// which fills it, and the cleaning engine, which reads it; any thread may call.
class ToolCacheFolders {
public:
    struct Answer {
        std::string resolvedFolder;
        // The tool whose cache layout the folder must keep; none for an answer whose place alone decides
        // (Homebrew's, which must lie in one of its own cache folders).
        std::optional<PackageTool> tool;
    };
    // The accepted answers of one scan of `category`, replacing those of the scan before.
    void replace(CleaningCategory category, std::vector<Answer> answers);

    enum class Verdict {
        notAnAnswer,       // no accepted answer of the category's latest scan
        stillTheCache,     // one, and it holds only that tool's cache (or nothing) now
        noLongerTheCache,  // one, but it now holds something else, or cannot be read
    };
    // `resolvedPath` against the accepted answers of `category`'s latest scan, its folder read again.
    Verdict verdict(CleaningCategory category, const std::string& resolvedPath) const;

private:
    mutable std::mutex mutex_;
    std::map<CleaningCategory, std::map<std::string, std::optional<PackageTool>>> folders_;
};

} // namespace zn
