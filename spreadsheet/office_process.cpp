#include "spreadsheet/office_process.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kalvano::spreadsheet {

namespace {

// Reads exactly `size` bytes; false at the end of the pipe or on an error.
bool readAll(int fd, void* buffer, size_t size) {
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

pid_t startProcess(const std::vector<std::string>& args, bool detach, const char* dropVariable) {
    if (args.empty())
        return -1;
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    const size_t dropLength = dropVariable != nullptr ? std::strlen(dropVariable) : 0;
    for (char** e = environ; *e != nullptr; ++e) {
        if (dropLength > 0 && std::strncmp(*e, dropVariable, dropLength) == 0 && (*e)[dropLength] == '=')
            continue;
        envp.push_back(*e);
    }
    envp.push_back(nullptr);

    // The child sends the office's process id through this pipe, then errno when exec failed;
    // a successful exec closes it (close-on-exec) with nothing more.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (child == 0) {
        ::setsid();
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        // No descriptor of ours leaks into the office but the report pipe, closed by exec.
        if (fds[1] > 3)
            ::close_range(3, static_cast<unsigned>(fds[1] - 1), 0);
        ::close_range(static_cast<unsigned>(fds[1] + 1), UINT_MAX, 0);
        if (detach) {
            const pid_t grandchild = ::fork();
            if (grandchild != 0) {
                if (grandchild > 0)
                    (void)::write(fds[1], &grandchild, sizeof grandchild);
                ::_exit(grandchild > 0 ? 0 : 1);
            }
        } else {
            const pid_t self = ::getpid();
            (void)::write(fds[1], &self, sizeof self);
        }
        ::execve(argv[0], argv.data(), envp.data());
        const int error = errno;
        (void)::write(fds[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(fds[1]);
    pid_t pid = -1;
    int error = 0;
    const bool gotPid = readAll(fds[0], &pid, sizeof pid);
    const bool execFailed = gotPid && readAll(fds[0], &error, sizeof error);
    ::close(fds[0]);
    if (detach) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (!gotPid || execFailed) {
        if (!detach)
            killProcessGroup(child);
        return -1;
    }
    return pid;
}

bool waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void killProcessGroup(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace kalvano::spreadsheet
