// Start-up of the program to its main window painted, beside a plain Qt window of about the same
// build: time, instructions and the idle window's anonymous memory. Whole processes are measured:
// for every iteration the benchmark starts its own binary twice in a child mode, the program and
// then the plain window, passing a CLOCK_MONOTONIC stamp taken just before each spawn. A child
// builds what it measures, waits until its window has painted, and writes the nanoseconds since
// that stamp, the user-space instructions it ran from its main() on, and its RssAnon from
// /proc/self/status once the pending events have run; then it leaves at once.
//
//   program:      QApplication, the forms layer's set-up, the application icon, the real runtime
//                 on a temporary program folder that holds the language files we ship, the
//                 program object, its windows registered, Main, and the event loop until the main
//                 window has painted. The splash timer ticks as soon as the loop turns instead of
//                 once a second: the three seconds the splash is meant to stay are not counted.
//   plain window: QApplication with the same style, a QMainWindow of the main window's size with
//                 50 labels, 30 line edits and 6 pictures (our object pictures), shown, and the
//                 event loop until it has painted.
//
// The program folder is made once; one untimed start before the benchmarks writes its settings
// file, so that every measured start is an ordinary one rather than the first. The figures are
// the medians of the iterations; the last lines (standard error) give them and their ratios.

#include "app/register_forms.h"
#include "bench/window_bench_setup.h"
#include "forms/forms.h"
#include "program/program.h"
#include "program/startup.h"
#include "program/window_names.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/perf_event.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--startup-child";
constexpr const char* kProgram = "program";
constexpr const char* kPlainWindow = "plain-window";

int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// ---------------------------------------------------------------------------------------------
// The child: builds what it measures, reports, leaves without tearing anything down.

// Counts the instructions this process runs in user space from its creation on; gives -1 where
// the kernel does not let it.
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    int64_t read() const {
        int64_t count = -1;
        if (m_fd < 0 || ::read(m_fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return -1;
        return count;
    }

private:
    int m_fd = -1;
};

// The RssAnon line of /proc/self/status, in kB.
long rssAnonKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
    return -1;
}

// Runs the event loop until `window` has painted (its backing store is flushed in the same turn),
// then reports: time since the stamp, instructions, and the anonymous memory after the pending
// events have run.
[[noreturn]] void reportOncePainted(QWidget& window, int64_t startNs, const InstructionCounter& counter) {
    kalvano::bench::EventWatch painted(window, QEvent::Paint);
    while (!painted.seen) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int64_t elapsed = monotonicNs() - startNs;
    const int64_t instructions = counter.read();
    QCoreApplication::processEvents();
    std::printf("%" PRId64 " %" PRId64 " %ld\n", elapsed, instructions, rssAnonKb());
    std::fflush(stdout);
    _exit(0);
}

// The real runtime, except that its timers tick whenever the event loop turns.
class TicksAtOnce : public kalvano::forms::QtRuntime {
public:
    using QtRuntime::QtRuntime;
    std::unique_ptr<kalvano::forms::TimerBackend> createTimer(std::function<void()> tick) override {
        class AtOnce : public kalvano::forms::TimerBackend {
        public:
            explicit AtOnce(std::unique_ptr<TimerBackend> timer) : m_timer(std::move(timer)) {}
            void start(int) override { m_timer->start(0); }
            void stop() override { m_timer->stop(); }

        private:
            std::unique_ptr<TimerBackend> m_timer;
        };
        return std::make_unique<AtOnce>(QtRuntime::createTimer(std::move(tick)));
    }
};

// The plain window: a QMainWindow holding 50 labels, 30 line edits and 6 pictures.
void showPlainWindow(QMainWindow& window) {
    auto* central = new QWidget;
    window.setCentralWidget(central);
    for (int i = 0; i < 50; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(i), central);
        label->setGeometry(10 + (i % 5) * 140, 10 + (i / 5) * 22, 130, 18);
    }
    for (int i = 0; i < 30; ++i) {
        auto* edit = new QLineEdit(QString::number(i * 12.5), central);
        edit->setGeometry(10 + (i % 5) * 140, 240 + (i / 5) * 26, 130, 22);
    }
    for (int i = 0; i < 6; ++i) {
        auto* picture = new QLabel(central);
        picture->setPixmap(QPixmap(QStringLiteral(":/pictures/objects/pic%1.svg").arg(i + 1, 2, 10, QLatin1Char('0'))));
        picture->setGeometry(10 + (i % 3) * 240, 400 + (i / 3) * 80, 230, 75);
    }
    window.resize(731, 566);
    window.show();
}

[[noreturn]] void childMain(const std::string& what, int64_t startNs, const char* folder, char* argv0) {
    const InstructionCounter counter;
    // A child stuck in a message box nobody answers ends here, and the parent reports it.
    alarm(60);
    int qtArgc = 1;
    char* qtArgv[] = {argv0, nullptr};
    QApplication app(qtArgc, qtArgv);
    kalvano::forms::prepareApplication(app);
    if (what == kProgram) {
        // As the executable starts, on the given program folder.
        app.setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.svg")));
        TicksAtOnce runtime{std::filesystem::path(folder)};
        kalvano::Program program(runtime);
        kalvano::registerForms(program);
        kalvano::Main(program);
        reportOncePainted(*program.form(kalvano::windows::kMorvo).window(), startNs, counter);
    }
    QMainWindow window;
    showPlainWindow(window);
    reportOncePainted(window, startNs, counter);
}

// ---------------------------------------------------------------------------------------------
// The parent.

// The temporary program folder and the file that takes a child's diagnostics.
struct Folders {
    fs::path program;
    fs::path childLog;
};
Folders g_folders;

// What one child reported, or the medians of many.
struct ChildFigures {
    double seconds = 0;
    double instructions = -1;  // -1: not counted
    double rssAnonKb = 0;
};

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts this binary in child mode; gives what the child reported, or nothing when it failed
// (its diagnostics are then in `error`).
std::optional<ChildFigures> startChild(const std::string& what, std::string& error) {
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

    long long ns = 0, instructions = -1;
    long rss = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(reply.c_str(), "%lld %lld %ld", &ns, &instructions, &rss) != 3 || ns <= 0) {
        error = "the child failed: " + readWhole(g_folders.childLog);
        return std::nullopt;
    }
    return ChildFigures{static_cast<double>(ns) * 1e-9, static_cast<double>(instructions), static_cast<double>(rss)};
}

// The medians of the last run, for the closing lines.
ChildFigures g_program, g_plain;

ChildFigures mediansOf(const std::vector<ChildFigures>& runs) {
    using kalvano::bench::median;
    std::vector<double> seconds, instructions, rss;
    for (const ChildFigures& run : runs) {
        seconds.push_back(run.seconds);
        instructions.push_back(run.instructions);
        rss.push_back(run.rssAnonKb);
    }
    return {median(seconds), median(instructions), median(rss)};
}

// Each iteration starts the program and then the plain window; the iteration's time is the
// program's. The counters give the medians of both and their ratios.
void BM_Startup_ProgramBesidePlainWindow(benchmark::State& state) {
    std::vector<ChildFigures> program, plain;
    for (auto _ : state) {
        std::string error;
        const std::optional<ChildFigures> ours = startChild(kProgram, error);
        const std::optional<ChildFigures> theirs = ours ? startChild(kPlainWindow, error) : std::nullopt;
        if (!ours || !theirs) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(ours->seconds);
        program.push_back(*ours);
        plain.push_back(*theirs);
    }
    g_program = mediansOf(program);
    g_plain = mediansOf(plain);
    state.counters["program_ms"] = g_program.seconds * 1e3;
    state.counters["plain_ms"] = g_plain.seconds * 1e3;
    state.counters["time_ratio"] = g_program.seconds / g_plain.seconds;
    state.counters["program_RssAnon_kB"] = g_program.rssAnonKb;
    state.counters["plain_RssAnon_kB"] = g_plain.rssAnonKb;
    state.counters["RssAnon_ratio"] = g_program.rssAnonKb / g_plain.rssAnonKb;
    if (g_program.instructions > 0 && g_plain.instructions > 0) {
        state.counters["program_Minstr"] = g_program.instructions * 1e-6;
        state.counters["plain_Minstr"] = g_plain.instructions * 1e-6;
    }
}

BENCHMARK(BM_Startup_ProgramBesidePlainWindow)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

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
    if (!startChild(kProgram, error)) std::fprintf(stderr, "%s\n", error.c_str());

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(root, ignored);

    if (g_plain.seconds > 0 && g_plain.rssAnonKb > 0) {
        std::fprintf(stderr, "to the window painted (medians): program %.1f ms, plain window %.1f ms, ratio %.2f\n",
                     g_program.seconds * 1e3, g_plain.seconds * 1e3, g_program.seconds / g_plain.seconds);
        if (g_program.instructions > 0 && g_plain.instructions > 0)
            std::fprintf(stderr, "instructions from main() (medians): program %.1f M, plain window %.1f M, ratio %.2f\n",
                         g_program.instructions * 1e-6, g_plain.instructions * 1e-6,
                         g_program.instructions / g_plain.instructions);
        std::fprintf(stderr, "idle RssAnon (medians): program %.0f kB, plain window %.0f kB, ratio %.2f\n",
                     g_program.rssAnonKb, g_plain.rssAnonKb, g_program.rssAnonKb / g_plain.rssAnonKb);
    }
    return 0;
}
