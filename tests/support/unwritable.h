#pragma once
// A file or folder that nobody may write while the test runs, restored at the end of the scope.
// A user other than root loses the write permission (mode a-w). Root, whom the permissions do not
// stop, gets the file system's immutable attribute instead (what `chattr +i` sets), which stops
// every user, root and a spreadsheet program running as root included. made() is false where
// neither can be had (a file system without the attribute, or no right to set it).

#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvano::testing {

class Unwritable {
public:
    explicit Unwritable(std::filesystem::path path) : m_path(std::move(path)) {
        if (::geteuid() == 0) {
            m_made = setImmutable(true);
        } else {
            struct stat status {};
            if (::stat(m_path.c_str(), &status) == 0) {
                m_mode = status.st_mode & 07777;
                m_made = ::chmod(m_path.c_str(), m_mode & ~mode_t(0222)) == 0;
            }
        }
    }
    ~Unwritable() {
        if (!m_made) return;
        if (::geteuid() == 0)
            setImmutable(false);
        else
            ::chmod(m_path.c_str(), m_mode);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool made() const { return m_made; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path m_path;
    mode_t m_mode = 0;
    bool m_made = false;
};

}  // namespace kalvano::testing
