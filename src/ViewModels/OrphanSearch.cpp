/*
 * Lists leftover files with no installed app to match. Each absolute reverse-search folder is
 * read, and entries are dropped when their normalized name starts with a skipped prefix or
 * contains the normalized bundle identifier or name of any installed app. Each remaining entry is
 * handed to `offers`, which may return any number of paths. The whole list is then sorted by last
 * path component.
 */
#include "ViewModels/OrphanSearch.h"

#include "Logic/Scanning/DirectoryEntries.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Platform/core/Files/PathText.h"
#include "ViewModels/SkipReverse.h"

#include <algorithm>
#include <set>

namespace zn {

namespace {

// Compared against the normalized name, so a prefix matches only when written in that same
// normalized form.
bool startsWithSkippedPrefix(const std::string& name) {
    return std::any_of(skipReverse.begin(), skipReverse.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// A plain substring test: an installed part "note" also hides an entry named "notebook".
bool containsAny(const std::string& name, const std::set<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const std::string& part) { return name.find(part) != std::string::npos; });
}

} // namespace

std::vector<std::string> findOrphanedFiles(const Locations& locations, const std::vector<InstalledApp>& apps,
                                           const LeftoverOffers& offers) {
    // An empty identifier or name would be inside every name; it matches nothing instead.
    std::set<std::string> installedParts;
    for (const InstalledApp& app : apps) {
        // Both the bundle identifier and the app name become parts to match.
        for (const std::string& text : {app.bundleIdentifier, app.appName}) {
            std::string normalized = normalizedForMatching(text);
            if (!normalized.empty())
                installedParts.insert(std::move(normalized));
        }
    }

    std::vector<std::string> found;
    for (const std::string& folder : locations.reverseSearch.paths) {
        // Empty and relative folder entries are skipped.
        if (folder.empty() || folder.front() != '/')
            continue;
        auto names = directoryEntryNames(folder);
        // A folder that cannot be read contributes nothing and stops nothing.
        if (!names)
            continue;
        for (const std::string& name : *names) {
            const std::string normalized = normalizedForMatching(name);
            if (startsWithSkippedPrefix(normalized) || containsAny(normalized, installedParts))
                continue;
            // One directory entry may yield several paths or none.
            for (std::string& path : offers(PathText::appendingPathComponent(folder, name)))
                found.push_back(std::move(path));
        }
    }
    // Stable, so paths with equal last components keep the order of their folders and entries.
    std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return PathText::lastPathComponent(a) < PathText::lastPathComponent(b);
    });
    return found;
}

} // namespace zn
