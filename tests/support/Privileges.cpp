/*
 * Gives tests fixed account databases and ways to make root obey permission bits. One way is a
 * forked child that drops all capabilities; the other is a scope that clears only the calling
 * thread's effective capabilities and then restores them. Capability sets are read and written
 * with the raw capget and capset system calls in the version 3 layout, two 32-bit words per set.
 * ScopedMode changes a path's mode and puts the old permission bits back on destruction.
 */
#include "support/Privileges.h"

#include "support/ListedAccounts.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zn::test {

std::shared_ptr<const AccountDatabase> accountsOfTheTests() {
    // Built once, on the first call, and shared from then on; no groups are listed.
    static const auto accounts = std::make_shared<const ListedAccounts>(
        std::vector<Account>{{"other", kOtherPerson, kSharedGroup}}, std::vector<AccountGroup>{});
    return accounts;
}

People peopleWithTheRunnersGroup(bool sharedWithAnotherPerson) {
    std::vector<Account> accounts{{"runner", ::getuid(), ::getgid()}};
    if (sharedWithAnotherPerson)
        accounts.push_back({"other", kOtherPerson, ::getgid()});
    // The accounts hold the runner under its real ids and, when asked, the other person in the
    // runner's group.
    return People{1000, 1000, std::make_shared<const ListedAccounts>(accounts, std::vector<AccountGroup>{})};
}

namespace {

using CapabilitySets = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

// The calling thread's sets.
CapabilitySets threadCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    CapabilitySets sets{};
    // Without the sets from a successful capget there is nothing to work from, so the test program
    // stops.
    if (::syscall(SYS_capget, &header, sets.data()) != 0)
        std::abort();
    return sets;
}

bool setThreadCapabilities(CapabilitySets sets) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, sets.data()) == 0;
}

// Empties the effective, permitted and inheritable sets; a process without root's capabilities gets none.
bool dropAllCapabilities() {
    // Value-initialised sets are all zero, so the effective, permitted and inheritable sets all
    // become empty for this thread.
    return setThreadCapabilities(CapabilitySets{});
}

} // namespace

bool runsAsRoot() {
    return ::geteuid() == 0;
}

int exitStatusWithoutPrivileges(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // This runs in the child only, so the parent's capabilities stay as they were; the exit
        // code 255 is reserved for failures here.
        if (!dropAllCapabilities())
            ::_exit(255);
        // An exception must end the child here: left to the test framework, it would run the other tests.
        try {
            ::_exit(body() & 0xff);
        } catch (...) {
            ::_exit(255);
        }
    }
    int status = 0;
    // A waitpid interrupted by a signal is retried; any other failure gives -1 without the child's
    // status.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // Only a normal exit with a code other than 255 counts: a killed child, or a body that
    // returned 255 or 511 (511 & 0xff is 255), gives -1.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

ScopedThreadWithoutPrivileges::ScopedThreadWithoutPrivileges() {
    CapabilitySets sets = threadCapabilities();
    // Only the effective words are saved and cleared, and the permitted and inheritable words are
    // left alone, so the destructor can raise the effective bits again.
    for (std::size_t index = 0; index < sets.size(); ++index) {
        effective_[index] = sets[index].effective;
        sets[index].effective = 0;
    }
    if (!setThreadCapabilities(sets)) {
        std::fputs("test support: cannot lower this thread's capabilities\n", stderr);
        std::abort();
    }
}

ScopedThreadWithoutPrivileges::~ScopedThreadWithoutPrivileges() {
    CapabilitySets sets = threadCapabilities();
    for (std::size_t index = 0; index < sets.size(); ++index)
        sets[index].effective = effective_[index];
    // The saved effective bits can be raised again because the permitted set was left untouched.
    setThreadCapabilities(sets);
}

ScopedMode::ScopedMode(std::string path, mode_t mode) : path_(std::move(path)) {
    struct stat info;
    // lstat reads the mode before chmod changes it; if either fails the constructor throws, and no
    // destructor then runs.
    if (::lstat(path_.c_str(), &info) != 0 || ::chmod(path_.c_str(), mode) != 0)
        throw std::runtime_error("fixture: cannot change the mode of " + path_);
    // Only the permission, setuid, setgid and sticky bits are kept, which is what chmod takes
    // back.
    previous_ = info.st_mode & 07777;
}

ScopedMode::~ScopedMode() {
    ::chmod(path_.c_str(), previous_);
}

} // namespace zn::test
