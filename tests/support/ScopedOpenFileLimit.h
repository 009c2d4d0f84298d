#pragma once

#include <sys/resource.h>

namespace zn::test {

// Sets this process's soft limit of open files for the life of the object (a desktop session's 1024, say,
// which the program raises at start), then puts the one it found back. The hard limit is left alone: a
// process that is not root cannot raise it again, so a test lowers it only in a child.
class ScopedOpenFileLimit {
public:
    explicit ScopedOpenFileLimit(rlim_t soft);
    ~ScopedOpenFileLimit();
    ScopedOpenFileLimit(const ScopedOpenFileLimit&) = delete;
    ScopedOpenFileLimit& operator=(const ScopedOpenFileLimit&) = delete;

    // Whether the limit could be set: not above the hard one.
    bool applied() const { return applied_; }

private:
    struct rlimit previous_ = {};
    bool applied_ = false;
};

// This process's soft limit of open files now.
rlim_t softOpenFileLimit();

} // namespace zn::test
