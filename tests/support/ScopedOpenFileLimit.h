#pragma once

#include <sys/resource.h>

namespace zn::test {

// This process's limits of open files now.
inline struct rlimit openFileLimits() {
    struct rlimit limits {};
    ::getrlimit(RLIMIT_NOFILE, &limits);
    return limits;
}

// Sets this process's soft limit of open files (a desktop session's 1024, say) for the life of the object,
// then puts the one it found back. The hard limit stays: only root could raise it again.
class ScopedOpenFileLimit {
public:
    explicit ScopedOpenFileLimit(rlim_t soft) {
        const struct rlimit lowered { soft, previous_.rlim_max };
        applied_ = soft <= previous_.rlim_max && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~ScopedOpenFileLimit() {
        if (applied_)
            ::setrlimit(RLIMIT_NOFILE, &previous_);
    }
    ScopedOpenFileLimit(const ScopedOpenFileLimit&) = delete;
    ScopedOpenFileLimit& operator=(const ScopedOpenFileLimit&) = delete;

    // Whether it could be set: not above the hard limit.
    bool applied() const { return applied_; }

private:
    const struct rlimit previous_ = openFileLimits();
    bool applied_ = false;
};

} // namespace zn::test
