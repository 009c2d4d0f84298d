#include "Platform/core/Processes/OpenFileLimit.h"
#include "support/Privileges.h"
#include "support/ScopedOpenFileLimit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace zn {
namespace {

TEST(OpenFileLimit, TheSoftLimitRisesToTheHardOne) {
    struct rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= 1024)
        GTEST_SKIP() << "the hard limit of open files here (" << limit.rlim_max << ") is no higher than 1024";
    // A desktop session's soft limit.
    test::ScopedOpenFileLimit desktop(1024);
    ASSERT_TRUE(desktop.applied());
    raiseOpenFileLimitToHardLimit();
    EXPECT_GT(test::softOpenFileLimit(), 1024u);
    if (limit.rlim_max != RLIM_INFINITY)
        EXPECT_EQ(test::softOpenFileLimit(), limit.rlim_max);

    // A lower hard limit (lowered for good, so in a child) is as far as it goes.
    const int status = test::exitStatusWithoutPrivileges([] {
        const struct rlimit lowered { 256, 512 };
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return 1;
        raiseOpenFileLimitToHardLimit();
        return test::softOpenFileLimit() == 512 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace zn
