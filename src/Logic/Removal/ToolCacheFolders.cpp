/*
 * Keeps, for each category, a map from each accepted cache folder to the tool whose layout it must
 * keep. Each scan replaces a category's map whole, and verdict reads it, with one mutex around
 * both.
 */
#include "Logic/Removal/ToolCacheFolders.h"

namespace zn {

void ToolCacheFolders::replace(CleaningCategory category, std::vector<Answer> answers) {
    std::map<std::string, std::optional<PackageTool>> folders;
    // emplace keeps the first answer when two name the same folder; the map is built before
    // locking, so the lock covers only the swap.
    for (Answer& answer : answers)
        folders.emplace(std::move(answer.resolvedFolder), answer.tool);
    std::lock_guard lock(mutex_);
    folders_[category] = std::move(folders);
}

ToolCacheFolders::Verdict ToolCacheFolders::verdict(CleaningCategory category,
                                                    const std::string& resolvedPath) const {
    std::optional<PackageTool> tool;
    {
        std::lock_guard lock(mutex_);
        const auto ofCategory = folders_.find(category);
        if (ofCategory == folders_.end())
            return Verdict::notAnAnswer;
        const auto found = ofCategory->second.find(resolvedPath);
        if (found == ofCategory->second.end())
            return Verdict::notAnAnswer;
        tool = found->second;
    }
    // Without a tool, the place alone decides, and nothing is read.
    if (!tool)
        return Verdict::stillTheCache;
    // The layout is read after the lock is released, so the disk read does not hold up other
    // callers; only somethingElse turns the answer away.
    const auto contents = readToolCacheLayout(*tool, resolvedPath).contents;
    return contents == ToolCacheLayout::Contents::somethingElse ? Verdict::noLongerTheCache
                                                                : Verdict::stillTheCache;
}

} // namespace zn
