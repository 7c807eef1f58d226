// A write of the settings file killed at each of its system calls. Where the file is written in
// place (it has other hard links, or its folder takes no new file), the writer program
// (tools/ini_writer.cpp) runs under strace once to list the system calls of its write, then once
// per call, killed by strace right at that call; each time the file must read back as exactly
// the old or exactly the new settings. strace is installed by scripts/install-deps.sh.

#include "base/files/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvano {
namespace {

namespace fs = std::filesystem;

// The first program of that name on the PATH, or nothing.
std::optional<fs::path> onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Runs a program to its end, its output into `log`; gives its wait status.
int run(const std::vector<std::string>& command, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One system call of the write: its name and which call of that name it is in the whole run,
// counted from the start of the program as strace's "when" counts.
struct Call {
    std::string name;
    int number = 0;
};

// Calls that a run may make a different number of times than the one before.
const std::set<std::string> kVaryingCalls = {"getrandom", "mmap", "munmap", "mremap", "mprotect", "madvise", "brk"};

// The calls of a trace (strace -f -o) between the two marks of the writer program.
std::vector<Call> callsOfTheWrite(const std::string& trace) {
    std::map<std::string, int> counts;
    std::vector<Call> calls;
    bool inside = false;
    std::stringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find_first_not_of("0123456789 ");
        if (at == std::string::npos) continue;
        const std::size_t open = line.find('(', at);
        const std::string name = line.substr(at, open == std::string::npos ? 0 : open - at);
        // Signals, the end of the process and the second half of an interrupted call are no calls.
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            continue;
        const int number = ++counts[name];
        if (line.find("kalvano-ini-write-begins") != std::string::npos) {
            inside = true;
            continue;
        }
        if (line.find("kalvano-ini-write-ends") != std::string::npos) break;
        if (inside) calls.push_back({name, number});
    }
    return calls;
}

// The settings a file holds: every key the program writes, as a read gives it.
std::vector<std::string> settingsIn(const fs::path& folder) {
    static const std::pair<const char*, const char*> keys[] = {
        {"Init", "A1"}, {"Init", "A4"}, {"Init", "Language"}, {"Setting", "Hr_Day"}, {"Setting", "Days"}};
    std::vector<std::string> values;
    for (const auto& [section, key] : keys) values.push_back(Ini_Read(folder, kSettingsFile, section, key, "(absent)"));
    return values;
}

// Where the file stands, so that the write cannot rename a new file over it.
enum class Place {
    HardLinked,      // the file has a second name
    ReadOnlyFolder,  // the folder takes no new file; the file itself is writable
};

class SettingsFileKills : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kalvano-kills-" + std::to_string(std::random_device{}()));
        folder = root / "program";
        fs::create_directories(folder);
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }

    // The file holds `content` again, on the same file (its other name stays).
    void reset(const std::string& content) const {
        std::ofstream(folder / kSettingsFile, std::ios::binary | std::ios::trunc) << content;
    }

    fs::path root;
    fs::path folder;
};

TEST_F(SettingsFileKills, AKillAtAnyCallOfAWriteInPlaceLeavesTheOldOrTheNewSettings) {
    const std::optional<fs::path> strace = onPath("strace");
    ASSERT_TRUE(strace) << "strace is not installed: scripts/install-deps.sh installs it";
    const std::string tail = "[Init]\r\nA1= 17\r\nA4= 9\r\nLanguage=nl\r\n\r\n[Setting]\r\nHr_Day= 24\r\nDays= 30\r\n";
    const struct Row {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
    } rows[] = {
        {"a shorter value, lines after it", tail, "Init", "A1", " 3"},
        // With the old length kept by a truncate after the write, a kill between the two would
        // leave "Days= 3030".
        {"a shorter value, the last line without a line end", "[Init]\r\nA1=  17\r\n\r\n[Setting]\r\nDays= 30",
         "Init", "A1", " 3"},
        {"a longer value, lines after it", tail, "Init", "A4", " 12"},
        {"a key added inside a section", "[Init]\nA1= 17\n\n[Setting]\nDays= 30\n", "Init", "Language", "de"},
        {"a section added at the end", "[Init]\nLanguage=nl\n", "Setting", "Days", " 365"},
    };
    // A user without the right to create a file in the folder.
    const bool asRoot = ::geteuid() == 0;
    // The writer runs from a copy beside the folder, where that user can reach it too.
    const fs::path writerCopy = root / "ini_writer";
    fs::copy_file(KALVANO_INI_WRITER, writerCopy);
    fs::permissions(writerCopy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const std::optional<fs::path> setpriv = onPath("setpriv");
    ASSERT_TRUE(!asRoot || setpriv) << "setpriv is needed to write as another user";

    for (const Place place : {Place::HardLinked, Place::ReadOnlyFolder}) {
        std::vector<std::string> writer;
        if (place == Place::HardLinked) {
            reset("");
            fs::create_hard_link(folder / kSettingsFile, root / "other-name.ini");
        } else {
            fs::remove(root / "other-name.ini");
            reset("");
            fs::permissions(folder / kSettingsFile, fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::group_write |
                                                        fs::perms::others_read | fs::perms::others_write);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
            // The system lets root create files in any folder: the write runs as "nobody".
            if (asRoot) writer = {setpriv->string(), "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        }
        const auto where = [&](const Row& row) {
            return std::string(place == Place::HardLinked ? "hard-linked: " : "read-only folder: ") + row.what;
        };

        for (const Row& row : rows) {
            const std::vector<std::string> tool = {writerCopy.string(), folder.string(), row.section, row.key, row.value};
            std::vector<std::string> command = writer;
            command.insert(command.end(), tool.begin(), tool.end());

            reset(row.before);
            const std::vector<std::string> oldSettings = settingsIn(folder);
            // The write once to its end, traced: its calls, and the new settings.
            const fs::path trace = root / "trace";
            fs::remove(trace);
            std::vector<std::string> traced = {strace->string(), "-f", "-qq", "-o", trace.string(), "--"};
            traced.insert(traced.end(), command.begin(), command.end());
            const int status = run(traced, root / "log");
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where(row) << "\n" << readBytes(root / "log");
            const std::vector<std::string> newSettings = settingsIn(folder);
            ASSERT_NE(newSettings, oldSettings) << where(row);
            const std::vector<Call> calls = callsOfTheWrite(readBytes(trace));
            std::set<std::string> names;
            for (const Call& call : calls) names.insert(call.name);
            ASSERT_TRUE(names.count("pwrite64")) << where(row) << ": the file is written";
            ASSERT_FALSE(names.count("rename") || names.count("renameat") || names.count("renameat2"))
                << where(row) << ": the file is written in place";

            bool leftOld = false;
            bool leftNew = false;
            for (const Call& call : calls) {
                reset(row.before);
                std::vector<std::string> killed = {strace->string(), "-f", "-qq", "-o", "/dev/null",
                                                   "-e", "trace=" + call.name,
                                                   "-e", "inject=" + call.name + ":signal=SIGKILL:when=" + std::to_string(call.number),
                                                   "--"};
                killed.insert(killed.end(), command.begin(), command.end());
                const std::string at = where(row) + ", killed at " + call.name + " #" + std::to_string(call.number);
                const int killedStatus = run(killed, root / "log");
                // Memory and random bytes (of a temporary name; a sanitizer build's allocator) are
                // asked for a varying number of times: a run that such a call did not reach again
                // ends as the write ends.
                const bool notReached = kVaryingCalls.count(call.name) && WIFEXITED(killedStatus) && WEXITSTATUS(killedStatus) == 0;
                ASSERT_TRUE(notReached || (WIFSIGNALED(killedStatus) && WTERMSIG(killedStatus) == SIGKILL)) << at;

                const std::vector<std::string> settings = settingsIn(folder);
                EXPECT_TRUE(settings == oldSettings || settings == newSettings) << at << "\n" << readBytes(folder / kSettingsFile);
                leftOld = leftOld || settings == oldSettings;
                leftNew = leftNew || settings == newSettings;
                EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << at;
            }
            // The kills fell before and after the write itself.
            EXPECT_TRUE(leftOld && leftNew) << where(row);
        }
        if (place == Place::HardLinked) {
            EXPECT_EQ(fs::hard_link_count(folder / kSettingsFile), 2u);
        }
    }
}

}  // namespace
}  // namespace kalvano
