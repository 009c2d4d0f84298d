#pragma once

#include <optional>
#include <sys/resource.h>

namespace zn {

// Raises this process's soft limit of open files to its hard limit, as a program that holds many files
// open is meant to: the walks that judge what may go hold one open folder per level of a tree, and a
// desktop session's soft limit (1024) stops them about a thousand levels down, while the hard limit is far
// higher. Where the hard limit is unlimited, the most the system lets a process open. Called once, at
// start, before any thread is started; a failure leaves the limit as it was.
void raiseOpenFileLimitToHardLimit();

// The soft limit this process was given, before raiseOpenFileLimitToHardLimit raised it; none when it was
// never raised. Programs this one starts get it back: one that still uses select() breaks past 1024
// descriptors, and the convention is to hand children the limit one was given.
std::optional<rlim_t> openFileLimitGiven();

} // namespace zn
