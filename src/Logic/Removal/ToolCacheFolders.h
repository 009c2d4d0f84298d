#pragma once

#include "Models/CleaningCategory.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zn {

// The folders package tools named as their caches in the latest scan of each category, as that scan
// accepted them (see ScanEngine::isRefusedAsACache), each where its links led then. A clean of that category
// may remove exactly such a folder, as a whole: the scan that asked the tool vouches for it, while an
// item's path alone is only text. Shared by the scan engine, which fills it, and the cleaning engine, which
// reads it; any thread may call.
class ToolCacheFolders {
public:
    // The accepted answers of one scan of `category`, replacing those of the scan before.
    void replace(CleaningCategory category, std::vector<std::string> resolvedFolders);
    // Whether `resolvedPath` is one of the accepted answers of `category`'s latest scan.
    bool holds(CleaningCategory category, const std::string& resolvedPath) const;

private:
    mutable std::mutex mutex_;
    std::map<CleaningCategory, std::set<std::string>> folders_;
};

} // namespace zn
