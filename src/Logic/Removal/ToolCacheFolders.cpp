#include "Logic/Removal/ToolCacheFolders.h"

namespace zn {

void ToolCacheFolders::replace(CleaningCategory category, std::vector<std::string> resolvedFolders) {
    std::set<std::string> folders(std::make_move_iterator(resolvedFolders.begin()),
                                  std::make_move_iterator(resolvedFolders.end()));
    std::lock_guard lock(mutex_);
    folders_[category] = std::move(folders);
}

bool ToolCacheFolders::holds(CleaningCategory category, const std::string& resolvedPath) const {
    std::lock_guard lock(mutex_);
    const auto found = folders_.find(category);
    return found != folders_.end() && found->second.contains(resolvedPath);
}

} // namespace zn
