#pragma once
// Another process that holds an exclusive lock on a file, as a second program holding the
// settings file would, until release() or the end of the object.
//
//     FileLockHolder holder(folder / "dravix.ini");
//     ASSERT_TRUE(holder.locked());
//     ...                      // the file is locked by the other process meanwhile
//     holder.release();        // the other process has ended when this returns
//
// The other process is forked; it does nothing between the fork and its end but open, lock,
// tell and wait on a pipe, so it is safe to fork from a process with threads.

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvano::testing {

class FileLockHolder {
public:
    explicit FileLockHolder(const std::filesystem::path& file) {
        const std::string path = file.string();
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(hold) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
            (void)!::write(ready[1], &locked, 1);
            char end;
            (void)!::read(hold[0], &end, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_hold = hold[1];
        char locked = 0;
        if (m_pid > 0 && ::read(ready[0], &locked, 1) == 1) m_locked = locked == 1;
        ::close(ready[0]);
    }
    ~FileLockHolder() { release(); }
    FileLockHolder(const FileLockHolder&) = delete;
    FileLockHolder& operator=(const FileLockHolder&) = delete;

    // Whether the other process holds the lock.
    bool locked() const { return m_locked; }

    // Ends the other process, and with it the lock.
    void release() {
        if (m_hold >= 0) ::close(m_hold);
        m_hold = -1;
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        m_locked = false;
    }

private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_locked = false;
};

}  // namespace kalvano::testing
