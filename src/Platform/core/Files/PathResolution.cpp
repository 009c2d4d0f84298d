/*
 * Resolves symbolic links in absolute paths by walking components from a queue: each one is
 * appended to the resolved prefix and looked at with lstat, and a link's target components are
 * pushed onto the front of the queue to be walked in turn. One routine serves both the lenient and
 * the strict form, which differ only in what they do when a relative path, a component or a link
 * cannot be resolved. The checks for paths reached without links build on the strict form.
 */
#include "Platform/core/Files/PathResolution.h"

#include "Platform/core/Files/PathText.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zn {

namespace {

// Caps the links followed in one resolution, so that a loop of links ends.
constexpr int kMaxLinkHops = 40;

enum class Strictness { keepWhatCannotBeResolved, refuseWhatCannotBeResolved };

// Empty components from a doubled or trailing "/" are dropped: "/a//b/" gives "a", "b".
std::deque<std::string> splitComponents(std::string_view path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// readlink truncates without telling, so a result that fills the buffer may be cut: the buffer
// doubles until the target fits with room to spare. A 300-byte target takes one retry at 512. An
// empty or failed read gives none.
std::optional<std::string> readLink(const std::string& path) {
    std::vector<char> buffer(256);
    while (true) {
        ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length <= 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

// Rebuilds an absolute path from resolved components; no components give the root.
std::string joined(const std::vector<std::string>& parts) {
    if (parts.empty())
        return "/";
    std::string path;
    for (const auto& part : parts)
        path += "/" + part;
    return path;
}

std::optional<std::string> resolve(std::string_view path, Strictness strictness) {
    const bool strict = strictness == Strictness::refuseWhatCannotBeResolved;
    if (path.empty() || path.front() != '/') {
        if (strict)
            return std::nullopt;
        return PathText::standardizingPath(path, "");
    }

    std::deque<std::string> pending = splitComponents(path);
    std::vector<std::string> resolved;
    int hops = 0;

    while (!pending.empty()) {
        std::string part = std::move(pending.front());
        pending.pop_front();
        if (part == ".")
            continue;
        // ".." drops the last resolved component, which is already a link's target when a link
        // came before; at the root it stays at the root.
        if (part == "..") {
            if (!resolved.empty())
                resolved.pop_back();
            continue;
        }
        resolved.push_back(part);

        // Each new component is looked at with the whole resolved prefix, so a link anywhere is
        // caught as soon as it is reached.
        const std::string current = joined(resolved);
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0) {
            // A missing component stays as text, but every later one is looked at again: ".." can lead
            // back to folders that exist, and links there must still be resolved.
            if (!strict || errno == ENOENT || errno == ENOTDIR)
                continue;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode))
            continue;
        // Counts links followed, not components: "/a" linking to "/b" linking to "/c" uses two
        // hops.
        if (++hops > kMaxLinkHops) {
            if (strict)
                return std::nullopt;
            return PathText::standardizingPath(path, "");
        }

        const auto target = readLink(current);
        if (!target) {
            if (strict)
                return std::nullopt;
            continue; // unreadable link: keep it as text
        }
        // The link's own name gives way to its target: an absolute target restarts from the root,
        // a relative one goes on from the link's folder. "/x/l" with target "../y" and a rest of
        // "z" goes on from "/x" with "..", "y", "z" and gives "/y/z".
        resolved.pop_back();
        if (target->front() == '/')
            resolved.clear();
        auto targetParts = splitComponents(*target);
        pending.insert(pending.begin(), targetParts.begin(), targetParts.end());
    }
    return joined(resolved);
}

} // namespace

std::string resolvingSymlinksInPath(std::string_view path) {
    // The lenient form returns a string on every path through resolve, so the optional is always
    // filled.
    return *resolve(path, Strictness::keepWhatCannotBeResolved);
}

std::optional<std::string> resolvedPathIfResolvable(std::string_view path) {
    return resolve(path, Strictness::refuseWhatCannotBeResolved);
}

bool isReachedWithoutLinks(std::string_view path) {
    // Only the one spelling of a path: absolute, without empty, "." or ".." components or a trailing "/".
    const auto parts = splitComponents(path);
    if (parts.empty() || path.front() != '/' || path.back() == '/' ||
        path.find("//") != std::string_view::npos ||
        std::any_of(parts.begin(), parts.end(),
                    [](const std::string& part) { return part == "." || part == ".."; }))
        return false;
    // Only the holding folder must resolve to itself; the last component is not followed. "/t/x"
    // where "/t" is a link resolves "/t" elsewhere and gives false.
    const std::string folder = PathText::deletingLastPathComponent(path);
    return resolvedPathIfResolvable(folder) == folder;
}

bool namesEntryWithoutLinks(std::string_view path) {
    if (!isReachedWithoutLinks(path))
        return false;
    struct stat info;
    // Any lstat failure, a missing entry included, counts as not a link.
    return ::lstat(std::string(path).c_str(), &info) != 0 || !S_ISLNK(info.st_mode);
}

} // namespace zn
