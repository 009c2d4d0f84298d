#include "Platform/core/Processes/Process.h"

#include "Platform/core/Processes/OpenFileLimit.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zn {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> editedEnvironment(const std::vector<std::string>& removedPrefixes) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string variable(*entry);
        std::string name = variable.substr(0, variable.find('='));
        bool removed = false;
        for (const auto& prefix : removedPrefixes)
            removed = removed || name.starts_with(prefix);
        if (!removed)
            variables.push_back(std::move(variable));
    }
    return variables;
}

// What the child sets up between fork and exec: its standard input and output (-1: /dev/null), and its
// limit of open files.
struct ChildSetUp {
    int standardInput;
    int standardOutput;
    struct rlimit openFiles;
};

// The soft limit this program was given, not the one it raised for its own walks; the hard one as it is.
struct rlimit childOpenFileLimit() {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (const auto given = openFileLimitGiven())
        limit.rlim_cur = std::min(limit.rlim_cur, *given);
    return limit;
}

// Puts `fd` (or /dev/null when -1) at `target` in the child; false on failure, with errno set.
bool placeInChild(int fd, int target, int openFlags) {
    if (fd == target) // dup2 would keep its close-on-exec mark
        return ::fcntl(fd, F_SETFD, 0) == 0;
    if (fd >= 0)
        return ::dup2(fd, target) == target;
    const int null = ::open("/dev/null", openFlags);
    if (null < 0)
        return false;
    if (null == target)
        return true;
    const bool placed = ::dup2(null, target) == target;
    ::close(null);
    return placed;
}

// In the child, before exec: only calls that are safe after fork in a process with threads. On failure the
// cause goes up `report` and the child ends.
[[noreturn]] void becomeChild(const char* executable, char* const* argv, char* const* envp,
                              const ChildSetUp& setUp, int report) {
    // Its own process group, so that a time limit can end whatever it starts; signals as a new program
    // expects them, SIGPIPE included, which this program ignores.
    ::setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &byDefault, nullptr);
    if (placeInChild(setUp.standardInput, STDIN_FILENO, O_RDONLY) &&
        placeInChild(setUp.standardOutput, STDOUT_FILENO, O_WRONLY) &&
        placeInChild(-1, STDERR_FILENO, O_WRONLY) && ::chdir("/") == 0 &&
        ::setrlimit(RLIMIT_NOFILE, &setUp.openFiles) == 0)
        ::execve(executable, argv, envp);
    const int error = errno;
    while (::write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// Starts the child. posix_spawn cannot set a limit, so this forks and execs, and learns through a pipe
// that closes on exec whether the exec happened: the pid, or the error that kept it from starting.
std::pair<pid_t, int> spawnChild(const char* executable, char* const* argv, char* const* envp,
                                 const ChildSetUp& setUp) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {0, errno};
    const pid_t pid = ::fork();
    if (pid == 0)
        becomeChild(executable, argv, envp, setUp, report[1]);
    const int forkError = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return {0, forkError};
    }
    int childError = 0;
    ssize_t got;
    while ((got = ::read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got <= 0)
        return {pid, 0};
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {0, childError};
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

int remainingMilliseconds(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
}

// Waits for the child until the deadline; kills its process group when the deadline passes.
std::optional<int> waitForExit(pid_t pid, Clock::time_point deadline, bool& timedOut,
                               std::optional<int>& terminatingSignal) {
    int status = 0;
    while (true) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return std::nullopt;
        if (Clock::now() >= deadline) {
            timedOut = true;
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        ::usleep(2000);
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        terminatingSignal = WTERMSIG(status);
    return std::nullopt;
}

void closeIfOpen(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Writes `input` to `inputFd` and reads `outputFd` to its end, whichever is ready, until both are done
// or the deadline passes; closes both. Either descriptor may be -1 (nothing to do on that side).
void exchangeWithChild(int outputFd, int inputFd, const std::string& input, Clock::time_point deadline,
                       std::string& output) {
    std::size_t written = 0;
    if (inputFd >= 0 && input.empty())
        closeIfOpen(inputFd);
    while (outputFd >= 0 || inputFd >= 0) {
        struct pollfd descriptors[2];
        nfds_t count = 0;
        if (outputFd >= 0)
            descriptors[count++] = {outputFd, POLLIN, 0};
        if (inputFd >= 0)
            descriptors[count++] = {inputFd, POLLOUT, 0};
        int ready = ::poll(descriptors, count, remainingMilliseconds(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            break;
        if (ready == 0) {
            if (Clock::now() >= deadline)
                break;
            continue;
        }
        for (nfds_t index = 0; index < count; ++index) {
            const auto& descriptor = descriptors[index];
            if (descriptor.revents == 0)
                continue;
            if (descriptor.fd == outputFd) {
                char buffer[65536];
                ssize_t got = ::read(outputFd, buffer, sizeof buffer);
                if (got < 0 && (errno == EINTR || errno == EAGAIN))
                    continue;
                if (got <= 0)
                    closeIfOpen(outputFd);
                else
                    output.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            ssize_t sent =
                ::send(inputFd, input.data() + written, input.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (sent > 0)
                written += static_cast<std::size_t>(sent);
            if (sent <= 0 || written == input.size()) // done, or the child stopped reading
                closeIfOpen(inputFd);
        }
    }
    closeIfOpen(outputFd);
    closeIfOpen(inputFd);
}

} // namespace

ProcessResult runProcess(const ProcessRequest& request) {
    ProcessResult result;
    if (request.executable.empty() || request.executable.front() != '/') {
        result.startErrno = ENOENT;
        return result;
    }

    int outputFds[2] = {-1, -1};
    if (request.captureStandardOutput && ::pipe2(outputFds, O_CLOEXEC) != 0) {
        result.startErrno = errno;
        return result;
    }
    // A socket rather than a pipe: writing to a child that has stopped reading must not raise SIGPIPE in
    // this process, and send() can say so per call.
    int inputFds[2] = {-1, -1};
    if (request.standardInput && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputFds) != 0) {
        result.startErrno = errno;
        closeIfOpen(outputFds[0]);
        closeIfOpen(outputFds[1]);
        return result;
    }

    std::vector<std::string> argumentTexts{request.executable};
    argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> environmentTexts = editedEnvironment(request.removedVariablePrefixes);
    const auto argv = pointers(argumentTexts);
    const auto envp = pointers(environmentTexts);
    const ChildSetUp setUp{request.standardInput ? inputFds[1] : -1,
                           request.captureStandardOutput ? outputFds[1] : -1, childOpenFileLimit()};

    const auto [pid, spawnError] = spawnChild(request.executable.c_str(), argv.data(), envp.data(), setUp);
    closeIfOpen(outputFds[1]);
    closeIfOpen(inputFds[1]);
    if (spawnError != 0) {
        closeIfOpen(outputFds[0]);
        closeIfOpen(inputFds[0]);
        result.startErrno = spawnError;
        return result;
    }
    result.started = true;

    const auto deadline = Clock::now() + request.timeLimit;
    exchangeWithChild(outputFds[0], inputFds[0], request.standardInput ? *request.standardInput : "",
                      deadline, result.standardOutput);
    result.exitStatus = waitForExit(pid, deadline, result.timedOut, result.terminatingSignal);
    return result;
}

} // namespace zn
