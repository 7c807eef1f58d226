#include "base/files/settings_file.h"

#include "base/files/language_files.h"
#include "base/numbers/number_text.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvano {

namespace {

namespace fs = std::filesystem;

// The longest value a read gives: a buffer of 255 characters less the terminating zero.
constexpr std::size_t kMaxValueLength = 254;

// ---- the text of the file ----------------------------------------------------------------

// The UTF-8 byte-order mark that some editors put before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file: its text and its own line end ("\r\n", "\n", "\r", or none on the
// last line).
struct Line {
    std::string text;
    std::string end;
};

// The whole file: a byte-order mark if it starts with one, then its lines. Joining the parts
// again gives the file's bytes unchanged, whatever they are.
struct Text {
    std::string mark;
    std::vector<Line> lines;
};

Text splitText(std::string_view content) {
    Text text;
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.mark = kByteOrderMark;
        content.remove_prefix(kByteOrderMark.size());
    }
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lineEnd = content.find_first_of("\r\n", start);
        if (lineEnd == std::string_view::npos) {
            text.lines.push_back({std::string(content.substr(start)), ""});
            break;
        }
        const bool crlf = content[lineEnd] == '\r' && lineEnd + 1 < content.size() && content[lineEnd + 1] == '\n';
        const std::size_t next = lineEnd + (crlf ? 2 : 1);
        text.lines.push_back({std::string(content.substr(start, lineEnd - start)),
                              std::string(content.substr(lineEnd, next - lineEnd))});
        start = next;
    }
    return text;
}

std::string joinText(const Text& text) {
    std::string content = text.mark;
    for (const Line& line : text.lines) {
        content += line.text;
        content += line.end;
    }
    return content;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// "[name]" (blanks allowed around it and inside the brackets): the section's name.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// "key=value" with blanks allowed around both; a line without "=" or without a key holds none.
std::optional<KeyLine> keyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = trimBlanks(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, trimBlanks(line.substr(equals + 1))};
}

// Where a section and a key stand in the file, by line index.
struct Location {
    std::optional<std::size_t> section;  // the header line of the first section of that name
    std::size_t sectionEnd = 0;          // the line after the section's last line
    std::optional<std::size_t> key;      // the first line of that key inside the section
};

Location locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (!where.section) {
            if (name && sameName(*name, section)) where.section = i;
            continue;
        }
        if (name) {
            where.sectionEnd = i;
            return where;
        }
        const auto entry = keyLine(lines[i].text);
        if (!where.key && entry && sameName(entry->key, key)) where.key = i;
    }
    where.sectionEnd = lines.size();
    return where;
}

// How a changed file is laid out.
enum class Layout {
    Exact,      // the changed lines as they are
    NoShorter,  // a key line rewritten shorter than it stood keeps its length, blanks after the value
};

// The file's content with value stored under key in section: the key's first line rewritten,
// or the key added at the end of the section's first occurrence, or the section added at the
// end of the file. Every other line keeps its bytes. With Layout::NoShorter the content is never
// shorter than before: a rewritten key line is padded with blanks after its value, which a read
// trims, so the file holds the same settings as without them.
std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value, Layout layout) {
    Text text = splitText(content);
    std::vector<Line>& lines = text.lines;
    // New lines follow the file's own line ends.
    const auto withEnd = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return !l.end.empty(); });
    const std::string newline = withEnd != lines.end() ? withEnd->end : std::string("\n");

    const Location where = locate(lines, section, key);
    if (where.key) {
        Line& line = lines[*where.key];
        std::string rewritten = std::string(keyLine(line.text)->key) + "=" + std::string(value);
        if (layout == Layout::NoShorter && rewritten.size() < line.text.size())
            rewritten.append(line.text.size() - rewritten.size(), ' ');
        line.text = std::move(rewritten);
    } else if (where.section) {
        // After the section's last non-empty line, so that a blank line before the next section stays.
        std::size_t at = where.sectionEnd;
        while (at > *where.section + 1 && trimBlanks(lines[at - 1].text).empty()) --at;
        if (lines[at - 1].end.empty()) lines[at - 1].end = newline;
        // The new line ends like the line before it: with the file's first line end it could be a
        // lone CR meeting an empty line's LF, and the two would read back as one CR LF, losing
        // the empty line.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     Line{std::string(key) + "=" + std::string(value), lines[at - 1].end});
    } else {
        if (!lines.empty()) {
            if (lines.back().end.empty()) lines.back().end = newline;
            // The empty line ends like the last one, so that a lone CR and its LF never meet.
            if (!trimBlanks(lines.back().text).empty()) lines.push_back({"", lines.back().end});
        }
        lines.push_back({"[" + std::string(section) + "]", newline});
        lines.push_back({std::string(key) + "=" + std::string(value), newline});
    }
    return joinText(text);
}

// ---- the file on disk --------------------------------------------------------------------

// An open file descriptor, closed (and so unlocked) when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

// The moment a lock wait gives up: the wait's limit from now, or now when the file counted as
// held at the last wait.
Clock::time_point lockDeadline(const SettingsLockWait& wait) {
    return Clock::now() + (wait.held ? std::chrono::milliseconds(0) : wait.limit);
}

enum class LockResult {
    Locked,
    Held,         // another program held it until the deadline
    Unsupported,  // the file system takes no locks
};

// flock without blocking, tried again in short steps until the deadline, so that a lock another
// program keeps never holds this one; wait.held records how it went.
LockResult lockBefore(int fd, int operation, Clock::time_point deadline, SettingsLockWait& wait) {
    constexpr auto step = std::chrono::milliseconds(10);
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) {
            wait.held = false;
            return LockResult::Locked;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LockResult::Unsupported;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            wait.held = true;
            return LockResult::Held;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(step, deadline - now));
    }
}

// The whole file; nothing when it cannot be read or is larger than any settings file, which is
// then neither held in memory nor written over.
std::optional<std::string> readAll(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || static_cast<std::uintmax_t>(status.st_size) > kLargestReadFile)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
        // Counted as it is read, for a file that grows meanwhile.
        if (content.size() > kLargestReadFile) return std::nullopt;
        offset += n;
    }
}

// Writes content into the file from offset on.
bool writeAll(int fd, std::string_view content, off_t offset = 0) {
    while (!content.empty()) {
        const ssize_t n = ::pwrite(fd, content.data(), content.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// The settings file of the folder: the file of that exact name when there is one, else the
// first file (by name) whose name differs from it only in letter case, as a file carried over
// from another system may be named; else the exact name, for a new file.
fs::path settingsPath(const fs::path& folder, std::string_view file) {
    const fs::path exact = folder / fs::path(std::string(file));
    std::error_code error;
    if (fs::symlink_status(exact, error).type() != fs::file_type::not_found) return exact;
    if (file.find('/') != std::string_view::npos) return exact;
    std::optional<std::string> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!sameName(name, file) || fs::is_directory(it->path(), typeError)) continue;
        if (!found || name < *found) found = name;
    }
    return found ? folder / *found : exact;
}

// Where a write of path lands: path itself, or the end of the chain of symbolic links that
// starts there (which need not exist yet). Nothing for a chain that loops or cannot be read.
std::optional<fs::path> linkTarget(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// The settings file at path, opened for writing and locked against every other writer, and
// what it was when the lock was taken. A missing file is created empty. The lock is taken on
// the file itself: a writer that finds, once it holds the lock, that the name now stands for a
// newer file (another writer renamed it in) drops it and takes the lock on that one. Nothing,
// and in `failure` why, when the file cannot be opened for writing or another program holds the
// lock beyond the wait.
struct LockedFile {
    Descriptor fd;
    struct stat status {};
    fs::path path;  // the file's own path, links followed
    bool created = false;  // made empty here, as the first write of a new file
};

// Why a file could not be opened for writing, by the error of its open; `creating` when the
// open was to create it.
IniWriteResult openFailure(int error, bool creating) {
    if (error == EACCES || error == EPERM || error == EROFS)
        return creating ? IniWriteResult::FolderReadOnly : IniWriteResult::ReadOnly;
    return IniWriteResult::Failed;
}

std::optional<LockedFile> lockForWriting(const fs::path& path, SettingsLockWait& wait, IniWriteResult& failure) {
    failure = IniWriteResult::Failed;
    const Clock::time_point deadline = lockDeadline(wait);
    // A pass is repeated only when another writer has just replaced the file; the bound keeps
    // a file that something swaps without end from holding the program.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::optional<fs::path> target = linkTarget(path);
        if (!target) return std::nullopt;
        struct stat before {};
        if (::lstat(target->c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return std::nullopt;

        bool creating = false;
        int fd = ::open(target->c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            creating = true;
            fd = ::open(target->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;  // another writer created it first
        }
        if (fd < 0) {
            if (errno == ELOOP) continue;  // it became a link since it was looked at
            failure = openFailure(errno, creating);
            return std::nullopt;
        }
        LockedFile locked{Descriptor(fd), {}, *target, creating};
        // A file system without locks still gets the write, as it would without this guard.
        if (lockBefore(fd, LOCK_EX, deadline, wait) == LockResult::Held) {
            failure = IniWriteResult::Held;
            return std::nullopt;
        }
        struct stat now {};
        if (::fstat(fd, &locked.status) != 0) return std::nullopt;
        if (::lstat(target->c_str(), &now) != 0 || now.st_dev != locked.status.st_dev ||
            now.st_ino != locked.status.st_ino)
            continue;
        if (!S_ISREG(locked.status.st_mode)) return std::nullopt;
        return std::optional<LockedFile>(std::move(locked));
    }
    return std::nullopt;
}

// A write in place changes the file only inside one aligned block of this size: the system
// copies such a write into the file in one step, which a kill cannot split (it is checked
// before each step). The smallest page size of the systems we run on.
constexpr off_t kUnsplitBlock = 4096;

// Overwrites the locked file where it is, for a file that a rename would cut off from its other
// names or owner, or whose folder takes no new file. `inPlace` is the new content laid out
// never shorter than `before` (Layout::NoShorter), so the file is never truncated: only the
// bytes from the first that differs to the last that differs (or to the end, when it grows) are
// written, with one write. A kill before that write leaves the old settings, after it the new
// ones. A change that does not fit in one aligned block could be split by a kill, leaving old
// and new bytes side by side: it is not written at all. Room is taken first, so that a full
// disk leaves the file as it was.
IniWriteResult writeInPlace(const LockedFile& file, std::string_view before, std::string_view inPlace) {
    // A shorter file would need a truncate, which a kill can split from the write.
    if (inPlace.size() < before.size()) return IniWriteResult::NotSafeInPlace;
    const auto common = std::mismatch(before.begin(), before.end(), inPlace.begin());
    const std::size_t first = static_cast<std::size_t>(common.first - before.begin());
    std::size_t end = inPlace.size();
    if (inPlace.size() == before.size()) {
        while (end > first && inPlace[end - 1] == before[end - 1]) --end;
    }
    if (end == first) return IniWriteResult::Written;  // nothing differs
    const auto start = static_cast<off_t>(first);
    const auto last = static_cast<off_t>(end - 1);
    if (start / kUnsplitBlock != last / kUnsplitBlock) return IniWriteResult::NotSafeInPlace;
    const int fd = file.fd.get();
    const auto size = static_cast<off_t>(inPlace.size());
    if (size > file.status.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP)
        return IniWriteResult::Failed;
    if (!writeAll(fd, inPlace.substr(first, end - first), start)) return IniWriteResult::Failed;
    ::fsync(fd);
    return IniWriteResult::Written;
}

void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

// The temporary files of replaceWhole are named like the file, this mark and six random letters
// or digits: a mark that a name a user gives a copy ("dravix.ini.backup") does not carry, so
// that only our own are ever taken for leftovers.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandomPart = 6;

// Replaces the locked file, which held `before`, by `whole`: written to a new, uniquely named
// file beside it (created exclusively, so a leftover file, folder or link of any name is never
// used), given the old file's mode, owner and group, flushed to the disk and renamed over it. A
// file with other hard links, or whose owner a new file cannot take, is overwritten in place by
// what `inPlace` lays out instead (see writeInPlace); so is one whose folder takes no new file.
// The in-place layout is made only on that path.
IniWriteResult replaceWhole(const LockedFile& file, std::string_view before, std::string_view whole,
                            const std::function<std::string()>& inPlace) {
    if (file.status.st_nlink > 1) return writeInPlace(file, before, inPlace());
    std::string pattern = file.path.string() + std::string(kTemporaryMark) + std::string(kTemporaryRandomPart, 'X');
    const Descriptor temporary(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!temporary) return writeInPlace(file, before, inPlace());
    const int fd = temporary.get();
    if (::fchown(fd, file.status.st_uid, file.status.st_gid) != 0) {
        ::unlink(pattern.c_str());
        return writeInPlace(file, before, inPlace());
    }
    if (::fchmod(fd, file.status.st_mode & 07777) != 0 || !writeAll(fd, whole) || ::fsync(fd) != 0 ||
        ::rename(pattern.c_str(), file.path.c_str()) != 0) {
        ::unlink(pattern.c_str());
        return IniWriteResult::Failed;
    }
    syncFolder(file.path.parent_path());
    return IniWriteResult::Written;
}

// Removes what an interrupted write of ours left beside the file: regular files of our own
// with the temporary names of replaceWhole, untouched for more than a minute. A write that is
// under way holds the lock and is younger; a link, a folder or another user's file of that name
// is left alone.
void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
    constexpr std::time_t kStaleSeconds = 60;
    const auto letterOrDigit = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTemporaryRandomPart || !name.starts_with(prefix) ||
            !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), letterOrDigit))
            continue;
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        if (now - status.st_mtime > kStaleSeconds) ::unlink(it->path().c_str());
    }
}

// The bytes of the settings file, read under a shared lock so that a write in place is never
// seen half done; when another program holds the lock beyond the wait, read without it (a
// write that renames its file in is never seen half done either way). Nothing when it is not a
// file that can be read.
std::optional<std::string> readSettings(const fs::path& path, SettingsLockWait& wait) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) return std::nullopt;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    lockBefore(fd.get(), LOCK_SH, lockDeadline(wait), wait);
    return readAll(fd.get());
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

IniWriteResult Ini_Write(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value, const SettingsMessageBox& messageBox,
                         SettingsLockWait& wait) {
    if (file.empty()) return IniWriteResult::Invalid;
    if (section.empty() || key.empty()) {
        if (messageBox) messageBox({"Error - validation, write INI-file", "Ini_Write"});
        return IniWriteResult::Invalid;
    }
    IniWriteResult failure = IniWriteResult::Failed;
    const std::optional<LockedFile> locked = lockForWriting(settingsPath(programFolder, file), wait, failure);
    if (!locked) return failure;
    removeStaleTemporaries(locked->path);
    // A read-only file keeps its settings, even for a user whom the system would let write it.
    if (!locked->created && (locked->status.st_mode & 0222) == 0) return IniWriteResult::ReadOnly;
    // A file that cannot be read is never replaced: its other lines would be lost.
    if (static_cast<std::uintmax_t>(locked->status.st_size) > kLargestReadFile) return IniWriteResult::TooLarge;
    const std::optional<std::string> content = readAll(locked->fd.get());
    if (!content) return IniWriteResult::Failed;
    const std::string changed = withValue(*content, section, key, value, Layout::Exact);
    if (changed == *content) return IniWriteResult::Written;
    // Nor is a file made larger than the program reads: every later read would give the defaults.
    if (changed.size() > kLargestReadFile) return IniWriteResult::TooLarge;
    return replaceWhole(*locked, *content, changed,
                        [&] { return withValue(*content, section, key, value, Layout::NoShorter); });
}

IniWriteResult Ini_Write(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value, const SettingsMessageBox& messageBox) {
    SettingsLockWait wait;
    return Ini_Write(programFolder, file, section, key, value, messageBox, wait);
}

std::string Ini_Read(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view defaultValue, SettingsLockWait& wait) {
    if (section.empty() || key.empty() || defaultValue.empty()) return std::string(defaultValue);
    const fs::path path = settingsPath(programFolder, file);
    if (!isFile(path)) return std::string(defaultValue);
    // What the buffer of 255 characters receives: the value, or the default when there is none.
    std::string value(defaultValue);
    if (const auto content = readSettings(path, wait)) {
        const Text text = splitText(*content);
        const Location where = locate(text.lines, section, key);
        if (where.key) value = keyLine(text.lines[*where.key].text)->value;
    }
    return value.substr(0, kMaxValueLength);
}

std::string Ini_Read(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view defaultValue) {
    SettingsLockWait wait;
    return Ini_Read(programFolder, file, section, key, defaultValue, wait);
}

std::optional<int16_t> HoursPerDay(double number) {
    if (!(number >= 0 && number <= 24)) return std::nullopt;
    return RoundToInt16(number);
}

std::optional<int16_t> OperatingDays(double number) {
    if (!(number >= 0)) return std::nullopt;
    return RoundToInt16(number);
}

OperatingPeriod Read_Settings(const std::filesystem::path& programFolder, SettingsLockWait& wait) {
    const auto read = [&](std::string_view key, std::string_view defaultText, int16_t defaultNumber,
                          std::optional<int16_t> (*taken)(double)) {
        return taken(NumberFromText(Ini_Read(programFolder, kSettingsFile, "Setting", key, defaultText, wait)))
            .value_or(defaultNumber);
    };
    OperatingPeriod period;
    period.intHrDay = read("Hr_Day", "24", 24, HoursPerDay);
    period.intDays = read("Days", "30", 30, OperatingDays);
    return period;
}

OperatingPeriod Read_Settings(const std::filesystem::path& programFolder) {
    SettingsLockWait wait;
    return Read_Settings(programFolder, wait);
}

}  // namespace kalvano
