#pragma once

#include "Logic/Removal/ProtectedPlaces.h"

#include <optional>
#include <string>
#include <vector>

namespace zn {

// Where a package tool's answer to where its cache lies (`brew --cache`, `npm config get cache`, `yarn
// cache dir`, `pnpm store path`) may never be cleaned as a whole. A setting can point a tool's cache
// anywhere, and one clean would take the whole folder; so the answer is refused where it is written with a
// control character or not as an absolute path, and where it is, holds or lies in what is the user's own,
// each as written and where its links lead:
// - it is or holds the home, the working folder, the program's folder, a folder the categories clean from,
//   the settings folder (~/.config), the data folder (~/.local/share) or ~/.local;
// - it is, holds or lies in a user folder (Documents, Pictures, Music… as xdg-user-dirs names them), a
//   folder of secrets or profiles (~/.ssh, ~/.gnupg, keyrings, browser and mail profiles,
//   ~/.password-store) or a folder the uninstaller's rules protect (but ~/.config and ~/.local, inside which
//   tools keep their caches too: pnpm's store lies in ~/.local/share).
class ToolCacheAnswerRule {
public:
    struct Places {
        std::string home;
        std::optional<std::string> dataHome;   // $XDG_DATA_HOME; none: home + "/.local/share"
        std::optional<std::string> configHome; // $XDG_CONFIG_HOME; none: home + "/.config"
        RunningProgramPlaces runningProgram;
        std::vector<std::string> systemCleaningRoots; // the folders outside the home the categories clean
    };
    explicit ToolCacheAnswerRule(const Places& places);

    // Why `answer` (the tool's text, trimmed) may not be a cache folder, as a phrase that follows it ("…
    // lies in /home/a/Pictures, a user folder"); none when it may, where it holds only the tool's cache.
    std::optional<std::string> refusal(const std::string& answer) const;

private:
    struct Place {
        std::string written;
        std::string resolved;
        std::string what; // "a user folder", …
    };
    void add(std::vector<Place>& places, const std::string& folder, const std::string& what);

    std::string home_;
    ProtectedPlaces protectedPlaces_;
    std::vector<Place> neverHeld_;    // the answer may not be or hold one
    std::vector<Place> neverNear_;    // nor be, hold or lie in one
};

} // namespace zn
