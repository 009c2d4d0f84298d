/*
 * Sets the soft limit of open files for the object's life while the hard limit stays as it was,
 * and reports the current soft limit.
 */
#include "support/ScopedOpenFileLimit.h"

namespace zn::test {

ScopedOpenFileLimit::ScopedOpenFileLimit(rlim_t soft) {
    // setrlimit would refuse a soft limit above the hard one, so none is attempted and applied_
    // stays false.
    if (::getrlimit(RLIMIT_NOFILE, &previous_) != 0 || soft > previous_.rlim_max)
        return;
    struct rlimit lowered = previous_;
    lowered.rlim_cur = soft;
    applied_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
}

ScopedOpenFileLimit::~ScopedOpenFileLimit() {
    if (applied_)
        ::setrlimit(RLIMIT_NOFILE, &previous_);
}

rlim_t softOpenFileLimit() {
    struct rlimit limit;
    // 0 stands for a limit that could not be read.
    return ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 0;
}

} // namespace zn::test
