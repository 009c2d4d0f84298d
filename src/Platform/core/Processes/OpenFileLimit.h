#pragma once

namespace zn {

// Raises this process's soft limit of open files to its hard limit, as a program that holds many files
// open is meant to: the walks that judge what may go hold one open folder per level of a tree, and a
// desktop session's soft limit (1024) stops them about a thousand levels down, while the hard limit is far
// higher. Where the hard limit is unlimited, the most the system lets a process open. Called once, at
// start, before any thread is started; a failure leaves the limit as it was.
void raiseOpenFileLimitToHardLimit();

} // namespace zn
