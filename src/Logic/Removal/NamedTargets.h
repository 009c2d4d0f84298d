#pragma once

#include "Logic/Removal/ToolCacheLayout.h"
#include "Models/CleaningCategory.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zn {

// The folders the AI Apps, Docker and Node.js scanners offer by name, each table in its scanner's order.
// The scanners read them for what they offer, and the cleaning rules read them for what a clean may
// remove: a folder that no broader cleaning place holds is a place of its own, removable whole but nothing
// around it. So no target can be added to a scanner without the clean taking it.

// Logs, caches and saved state go by default; prompt history and conversations are the user's own work,
// offered for review only.
struct AIAppFolder {
    const char* name;
    const char* homeSuffix;
    bool isSelected;
    std::int64_t minimumSize;
};
inline constexpr std::array<AIAppFolder, 8> kAIAppFolders{{
    {"Ollama activity files", "/.ollama/logs", true, 1024},
    {"Ollama extra files", "/Library/Caches/ollama", true, 1024},
    {"Ollama app support files", "/Library/Caches/com.electron.ollama", true, 1024},
    {"Ollama WebKit Data", "/Library/WebKit/com.electron.ollama", true, 1024},
    {"Ollama Saved State", "/Library/Saved Application State/com.electron.ollama.savedState", true, 1024},
    {"Ollama prompt history (review)", "/.ollama/history", false, 0},
    {"LM Studio activity files", "/.lmstudio/server-logs", true, 1024},
    {"LM Studio conversations (review)", "/.lmstudio/conversations", false, 0},
}};

// Caches, logs and temporary files of Docker's desktop application and command-line tool.
inline constexpr std::array<const char*, 6> kDockerFolders{
    "/Library/Containers/com.docker.docker/Data/cache",
    "/Library/Containers/com.docker.docker/Data/log",
    "/Library/Containers/com.docker.docker/Data/tmp",
    "/Library/Group Containers/group.com.docker/Caches",
    "/.docker/cli-plugins/.cache",
    "/.docker/buildx/cache",
};

// The default cache folder of each package manager, always looked at.
struct PackageManagerFolder {
    const char* name;
    const char* homeSuffix;
    PackageTool tool;
};
inline constexpr std::array<PackageManagerFolder, 3> kPackageManagerFolders{{
    {"npm downloads", "/.npm", PackageTool::npm},
    {"Yarn downloads", "/Library/Caches/Yarn", PackageTool::yarn},
    {"pnpm downloaded packages", "/Library/pnpm/store", PackageTool::pnpm},
}};

// Every folder of those tables in `home`, with the category whose scanner offers it.
std::vector<std::pair<CleaningCategory, std::string>> namedTargets(const std::string& home);

} // namespace zn
