/*
 * Collects the home folder, the working directory and the running program's folder, each with its
 * links resolved, and answers whether a path is, holds, or might lead to one of them. The
 * constructor also records every component name along those places, so mayLeadToOne can skip
 * resolving paths that plainly cannot reach them.
 */
#include "Logic/Removal/ProtectedPlaces.h"

#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Processes/WindowModule.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {

namespace {

std::string workingDirectory() {
    char buffer[PATH_MAX];
    // If getcwd fails, for example because the path is too long, the result is empty, and the
    // constructor then skips it.
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool isSymbolicLink(const std::string& path) {
    struct stat info;
    // lstat looks at the link itself, not at what it leads to.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

RunningProgramPlaces currentRunningProgramPlaces() {
    return {workingDirectory(), runningProgramFolder()};
}

ProtectedPlaces::ProtectedPlaces(const std::string& home, const RunningProgramPlaces& program) {
    for (const std::string* place : {&home, &program.workingDirectory, &program.programFolder}) {
        // An empty or relative place is skipped, so an unknown working directory protects nothing
        // more.
        if (place->empty() || place->front() != '/')
            continue;
        places_.push_back(resolvingSymlinksInPath(*place));
        // Example: /Users/a adds the names "a" and "Users"; the loop stops once only "/" is left.
        for (std::string folder = places_.back(); folder.size() > 1;
             folder = PathText::deletingLastPathComponent(folder))
            names_.insert(PathText::lastPathComponent(folder));
    }
}

bool ProtectedPlaces::isOrHoldsOne(const std::string& resolvedPath) const {
    for (const std::string& place : places_)
        if (PathText::isSameOrInside(place, resolvedPath))
            return true;
    return false;
}

bool ProtectedPlaces::mayLeadToOne(const std::string& path) const {
    if (path.empty() || path.front() != '/')
        return false;
    const std::string standardized = PathText::standardizingPath(path, "");
    // A path already in standard form, whose last name is no component of a protected place and
    // which is not itself a link, cannot be or hold one, so it is not resolved.
    if (standardized == path && !names_.contains(PathText::lastPathComponent(path)) && !isSymbolicLink(path))
        return false;
    const auto resolved = resolvedPathIfResolvable(path);
    // A path whose links cannot all be followed counts as possibly leading to one.
    return !resolved || isOrHoldsOne(*resolved);
}

} // namespace zn
