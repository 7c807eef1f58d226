// Time from process start to the end of the main window's Form_Load, beside the time from
// process start to a shown empty Qt window. Whole processes are measured: the benchmark starts
// its own binary again in a child mode for every iteration, passing a CLOCK_MONOTONIC stamp taken
// just before the spawn; the child builds what it measures, writes the nanoseconds elapsed since
// that stamp to its standard output and leaves at once. Reports only.
//
//   main window:     QApplication, the forms layer's set-up, the application icon, the real
//                    runtime on a temporary program folder that holds the language files we
//                    ship, the program object, its windows registered, Main. Main returns once
//                    the splash is shown and painted and the main window is loaded hidden; the
//                    splash timer's three ticks (three seconds) come after and are not counted.
//   main window, settings locked: the same while this process keeps dravix.ini locked, as
//                    another program might; the start waits for the lock once, then goes on.
//   empty Qt window: QApplication, a QWidget shown, the pending events run once so it paints.
//
// The program folder is made once; one untimed start before the benchmarks writes its settings
// file, so that every measured start is an ordinary one rather than the first.

#include "app/lib/register_forms.h"
#include "core/program.h"
#include "core/startup.h"
#include "forms/forms.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--startup-child";
constexpr const char* kMainWindow = "main-window";
constexpr const char* kEmptyWindow = "empty-window";

int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// ---------------------------------------------------------------------------------------------
// The child: builds what it measures, reports, leaves without tearing anything down.

[[noreturn]] void reportAndLeave(int64_t startNs) {
    const int64_t elapsed = monotonicNs() - startNs;
    std::printf("%" PRId64 "\n", elapsed);
    std::fflush(stdout);
    _exit(0);
}

[[noreturn]] void childMain(const std::string& what, int64_t startNs, const char* folder, char* argv0) {
    // A child stuck in a message box nobody answers ends here, and the parent reports it.
    alarm(60);
    int qtArgc = 1;
    char* qtArgv[] = {argv0, nullptr};
    QApplication app(qtArgc, qtArgv);
    if (what == kMainWindow) {
        // As the executable starts, on the given program folder.
        kalvano::forms::prepareApplication(app);
        app.setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.svg")));
        kalvano::forms::QtRuntime runtime{std::filesystem::path(folder)};
        kalvano::Program program(runtime);
        kalvano::registerForms(program);
        kalvano::Main(program);
        reportAndLeave(startNs);
    }
    QWidget window;
    window.show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    reportAndLeave(startNs);
}

// ---------------------------------------------------------------------------------------------
// The parent.

// The temporary program folder and the file that takes a child's diagnostics.
struct Folders {
    fs::path program;
    fs::path childLog;
};
Folders g_folders;
std::map<std::string, double> g_meanSeconds;

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts this binary in child mode; gives the seconds the child reported, or nothing when it
// failed (its diagnostics are then in `error`).
std::optional<double> startChild(const std::string& what, std::string& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, g_folders.childLog.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::string self = "/proc/self/exe";
    std::string flag = kChildFlag;
    std::string mode = what;
    std::string folder = g_folders.program.string();

    const int64_t startNs = monotonicNs();
    std::string stamp = std::to_string(startNs);
    char* args[] = {self.data(), flag.data(), mode.data(), stamp.data(), folder.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = std::string("cannot start the child: ") + std::strerror(spawned);
        return std::nullopt;
    }

    std::string reply;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        reply.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    char* end = nullptr;
    const long long ns = std::strtoll(reply.c_str(), &end, 10);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || end == reply.c_str() || ns <= 0) {
        error = "the child failed: " + readWhole(g_folders.childLog);
        return std::nullopt;
    }
    return static_cast<double>(ns) * 1e-9;
}

void BM_Startup(benchmark::State& state, const std::string& what, bool settingsLocked) {
    // Held for the whole run of the benchmark; the children open the file afresh and so meet it.
    int lock = -1;
    if (settingsLocked) {
        lock = open((g_folders.program / "dravix.ini").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) {
            if (lock >= 0) close(lock);
            state.SkipWithError("cannot lock the settings file");
            return;
        }
    }
    double total = 0;
    for (auto _ : state) {
        std::string error;
        const std::optional<double> seconds = startChild(what, error);
        if (!seconds) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(*seconds);
        total += *seconds;
    }
    if (lock >= 0) close(lock);
    if (!settingsLocked && state.iterations() > 0) g_meanSeconds[what] = total / static_cast<double>(state.iterations());
}

// Fixed order: the main window first, then the empty window.
BENCHMARK_CAPTURE(BM_Startup, main_window, std::string(kMainWindow), false)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, main_window_settings_locked, std::string(kMainWindow), true)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, empty_qt_window, std::string(kEmptyWindow), false)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// A private folder: the program folder with the language files we ship, the children's log and,
// when none is set, the runtime folder Qt asks for.
bool makeFolders(fs::path& root) {
    std::string pattern = (fs::temp_directory_path() / "kalvano-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    root = pattern;
    g_folders.program = root / "program";
    g_folders.childLog = root / "child.log";
    fs::create_directory(g_folders.program);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KALVANO_PROGRAM_FOLDER)))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), g_folders.program / entry.path().filename());
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const fs::path runtimeDir = root / "runtime";
        fs::create_directory(runtimeDir);
        chmod(runtimeDir.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
        childMain(argv[2], std::strtoll(argv[3], nullptr, 10), argv[4], argv[0]);

    // Headless unless a display is given; the children inherit it.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    fs::path root;
    if (!makeFolders(root)) {
        std::fprintf(stderr, "cannot make a temporary program folder\n");
        return 1;
    }
    // The first start writes the settings file; the measured ones find it.
    std::string error;
    if (!startChild(kMainWindow, error)) std::fprintf(stderr, "%s\n", error.c_str());

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(root, ignored);

    const auto mainWindow = g_meanSeconds.find(kMainWindow);
    const auto empty = g_meanSeconds.find(kEmptyWindow);
    if (mainWindow != g_meanSeconds.end() && empty != g_meanSeconds.end() && empty->second > 0)
        std::fprintf(stderr, "start-up ratio, main window / empty Qt window: %.1f\n", mainWindow->second / empty->second);
    return 0;
}
