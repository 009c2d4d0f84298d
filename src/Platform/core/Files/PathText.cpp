/*
 * Path text work: joining, taking off the last component or extension, standardising and
 * containment tests, done on string views without touching the file system save for the one stat
 * standardizingPath makes for a "/private" prefix. The containment tests compare text only, so
 * they answer for the paths as written, not for where links lead.
 */
#include "Platform/core/Files/PathText.h"

#include <sys/stat.h>
#include <vector>

namespace zn::PathText {

namespace {

std::string_view withoutTrailingSlashes(std::string_view path) {
    // A lone "/" is kept, so the root is never reduced to nothing.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

// Empty parts are kept here: "/a/" gives "", "a", "". The loop runs on while start equals the
// size, so a trailing "/" yields a final empty part.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::string appendingPathComponent(std::string_view base, std::string_view component) {
    // Leading slashes of the component are dropped so the join never doubles them: "/a/" and "/b"
    // give "/a/b".
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    if (base.empty())
        return std::string(component);
    std::string joined(withoutTrailingSlashes(base));
    if (component.empty())
        return joined;
    // The root already ends in "/": "/" and "b" give "/b".
    if (joined != "/")
        joined.push_back('/');
    joined.append(component);
    return joined;
}

std::string lastPathComponent(std::string_view path) {
    path = withoutTrailingSlashes(path);
    if (path == "/")
        return "/";
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string pathExtension(std::string_view path) {
    std::string name = lastPathComponent(path);
    auto dot = name.rfind('.');
    // dot == 0 covers hidden names, so ".profile" has no extension; "archive.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || name == "/")
        return {};
    return name.substr(dot + 1);
}

std::string deletingLastPathComponent(std::string_view path) {
    path = withoutTrailingSlashes(path);
    if (path == "/")
        return "/";
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    if (slash == 0)
        return "/";
    // Slashes before the removed component are trimmed too: "/a//b" gives "/a".
    return std::string(withoutTrailingSlashes(path.substr(0, slash)));
}

std::string standardizingPath(std::string_view path, std::string_view home) {
    std::string expanded;
    // Only "~" alone or before "/" is expanded; "~user" stays as text.
    if (!path.empty() && path.front() == '~' && (path.size() == 1 || path[1] == '/'))
        expanded = std::string(home) + std::string(path.substr(1));
    else
        expanded = std::string(path);
    if (expanded.empty())
        return expanded;

    const bool absolute = expanded.front() == '/';
    std::vector<std::string_view> kept;
    for (auto part : components(expanded)) {
        if (part.empty() || part == ".")
            continue;
        // A relative path has no known start for ".." to climb from, so there it is kept: "a/../b"
        // stays "a/../b". In an absolute path ".." at the root stays at the root: "/../a" gives
        // "/a".
        if (part == ".." && absolute) {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }

    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            result.push_back('/');
        result.append(kept[i]);
    }
    if (result.empty())
        return absolute ? "/" : ".";

    constexpr std::string_view privatePrefix = "/private/";
    // "/private/tmp/x" becomes "/tmp/x" only when stat, which follows links, finds that path; the
    // substring keeps the prefix's final "/".
    if (result.starts_with(privatePrefix)) {
        std::string shorter = result.substr(privatePrefix.size() - 1);
        if (exists(shorter))
            return shorter;
    }
    return result;
}

bool isSameOrInside(std::string_view path, std::string_view directory) {
    return path == directory || isStrictlyInside(path, directory);
}

bool isStrictlyInside(std::string_view path, std::string_view directory) {
    // Every absolute path but "/" itself lies inside the root.
    if (directory == "/")
        return path.size() > 1 && path.front() == '/';
    // Requiring "/" after the prefix keeps "/ab" from counting as inside "/a".
    return path.size() > directory.size() && path.starts_with(directory) && path[directory.size()] == '/';
}

std::optional<std::string> innermostHolding(std::string_view path, const std::vector<std::string>& directories) {
    std::optional<std::string> innermost;
    for (const std::string& directory : directories)
        if (isSameOrInside(path, directory) && (!innermost || directory.size() > innermost->size()))
            innermost = directory;
    return innermost;
}

} // namespace zn::PathText
