/*
 * Builds two lists of places that a tool's cache answer must keep clear of, and tests answers
 * against them. Each place is kept both as written (standardized against the home) and where its
 * links lead, and an answer is compared both ways. An answer may lie inside a neverHeld_ place but
 * must not be it or hold it; a neverNear_ place also refuses answers lying inside it. refusal
 * checks characters, absoluteness and the protected home, working and program folders before the
 * lists, and returns the first reason it finds.
 */
#include "Logic/Removal/ToolCacheAnswerRule.h"

#include "Logic/Removal/CleaningRoots.h"
#include "Logic/Scanning/SkipTables.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Files/UserFolders.h"

#include <algorithm>

namespace zn {

namespace {

// Secrets and profiles beside those the uninstaller keeps out of (SkipTables' high-risk paths).
constexpr const char* kSecretsAndProfiles[] = {
    ".local/share/keyrings",
    ".pki",
    ".thunderbird",
    ".config/google-chrome",
    ".config/google-chrome-beta",
    ".config/google-chrome-unstable",
    ".config/chromium",
    ".config/BraveSoftware",
    ".config/microsoft-edge",
    ".config/vivaldi",
    ".config/opera",
    ".config/keepassxc",
    ".var/app",
    "snap",
    "Library/Keychains",
    "Library/Mail",
    "Library/Messages",
    "Library/Application Support/Firefox",
    "Library/Application Support/Google/Chrome",
};

bool holdsAControlCharacter(const std::string& text) {
    // The cast makes bytes of multi-byte characters (0x80 and up) count as large, not negative, so
    // only bytes below 0x20 and DEL are refused.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

} // namespace

ToolCacheAnswerRule::ToolCacheAnswerRule(const Places& places)
    : home_(PathText::standardizingPath(places.home, "")),
      protectedPlaces_(home_, places.runningProgram) {
    // A cleaning root refuses only answers that are or hold it; an answer inside one can still
    // pass.
    for (const auto& root : cleaningAllowedRoots(home_, places.dataHome, places.systemCleaningRoots))
        add(neverHeld_, root.path, "a folder the categories clean from");
    // An unset XDG variable falls back to the default folder below the home.
    add(neverHeld_, places.configHome ? *places.configHome : home_ + "/.config", "the settings folder");
    add(neverHeld_, places.dataHome ? *places.dataHome : home_ + "/.local/share", "the data folder");
    for (const std::string& folder : userFolders(home_, places.configHome))
        add(neverNear_, folder, "a user folder");
    for (const char* folder : kSecretsAndProfiles)
        add(neverNear_, home_ + "/" + folder, "a folder of secrets or profiles");
    for (const std::string& folder : makeHighRiskHomeDotPaths(home_)) {
        // ~/.config and ~/.local only refuse being held, since tools keep caches inside them;
        // every other high-risk folder also refuses answers lying in it.
        const bool holdsCaches = folder == home_ + "/.config" || folder == home_ + "/.local";
        add(holdsCaches ? neverHeld_ : neverNear_, folder, "a folder of secrets or settings");
    }
}

void ToolCacheAnswerRule::add(std::vector<Place>& places, const std::string& folder, const std::string& what) {
    const std::string written = PathText::standardizingPath(folder, home_);
    // Each place is resolved once here, so refusal only has to resolve the answer.
    places.push_back({written, resolvingSymlinksInPath(written), what});
}

std::optional<std::string> ToolCacheAnswerRule::refusal(const std::string& answer) const {
    // A NUL would cut the path short in every system call, and the checks would read another folder.
    if (holdsAControlCharacter(answer))
        return "holds a control character";
    const std::string written = PathText::standardizingPath(answer, home_);
    if (written.empty() || written.front() != '/')
        return "is not an absolute path";
    const std::string resolved = resolvingSymlinksInPath(written);
    // This asks only "is or holds", so an answer inside the home passes here and is judged by the
    // lists below.
    if (protectedPlaces_.isOrHoldsOne(resolved))
        return "is or holds the home folder, the working folder or the program's folder";
    // A folder and the answer meet as both are written or where their links lead.
    const auto holds = [&](const Place& place) {
        // Example: /home/a/.local holds /home/a/.local/share and is refused as holding the data
        // folder, while /home/a/.local/share/pnpm/store holds neither list's places of that kind
        // and passes.
        return PathText::isSameOrInside(place.written, written) ||
               PathText::isSameOrInside(place.resolved, resolved);
    };
    const auto liesIn = [&](const Place& place) {
        // Example: /home/a/Pictures/cache lies in a user folder and is refused.
        return PathText::isSameOrInside(written, place.written) ||
               PathText::isSameOrInside(resolved, place.resolved);
    };
    // neverHeld_ is checked first, so an answer matching both lists gets its reason.
    for (const Place& place : neverHeld_)
        if (holds(place))
            return "is or holds " + place.written + ", " + place.what;
    for (const Place& place : neverNear_)
        if (holds(place) || liesIn(place))
            return "is, holds or lies in " + place.written + ", " + place.what;
    return std::nullopt;
}

} // namespace zn
