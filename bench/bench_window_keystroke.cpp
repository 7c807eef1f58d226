// Time of one keystroke in the medium-temperature box txtT(0) of the main window, two ways.
//
// Handler: from the key event until the handler chain returns (the input rules, Bereken and the
// last result label written), beside an empty Qt window: a QLineEdit whose textEdited slot writes
// ten QLabel texts. The ratio of the two rows is printed at the end.
//
// To the frame: from the key event until the window's backing store is flushed, the handler and
// the paint it causes, beside a plain Qt window of the main window's size: a QLineEdit whose
// textEdited slot writes 20 transparent QLabel texts over a background picture made once at the
// window's size. The two windows take turns keystroke by keystroke; the figures are the medians.
//
// The whole program runs headless in a temporary program folder that holds the language files we
// ship, started as the window tests start it: Main, then the three ticks of the splash timer.
// Reports only. Each keystroke replaces the last digit of the box, alternating "80" -> "81" ->
// "80", so the text and the results change every time and the value stays in range. Placing the
// selection before the key is never timed.

#include "bench/headless_program.h"
#include "bench/window_bench_setup.h"
#include "mainwindow/morvo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using kalvano::Morvo;

// The mean time of one keystroke of each case's final run, for the ratio line.
std::map<std::string, double> g_meanSeconds;

// The whole program, started at the first case that needs it.
std::unique_ptr<kalvano::bench::HeadlessProgram> g_program;

// The result values of the main window.
QStringList resultCaptions(Morvo& m) {
    QStringList captions;
    for (int16_t i = m.Label4.lBound(); i <= m.Label4.uBound(); ++i) captions << m.Label4[i].caption();
    return captions;
}

// Replaces the last character of the box with `digit` by one key event; gives the seconds the
// event took to be handled.
double typeLastDigit(QLineEdit& edit, char digit) {
    edit.setSelection(static_cast<int>(edit.text().size()) - 1, 1);
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&edit, digit);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// The timed loop shared by both windows: alternates the last digit between '1' and '0'
// (the box starts at "80"); Qt paints between keystrokes, untimed.
void runKeystrokes(benchmark::State& state, QLineEdit& edit, const std::string& name) {
    double total = 0;
    bool one = true;
    for (auto _ : state) {
        const double seconds = typeLastDigit(edit, one ? '1' : '0');
        state.SetIterationTime(seconds);
        total += seconds;
        one = !one;
        QCoreApplication::processEvents();
    }
    if (state.iterations() > 0) g_meanSeconds[name] = total / static_cast<double>(state.iterations());
}

// The started main window, checked to recalculate once, with new results, at a keystroke in
// txtT(0); nullptr (the benchmark skipped) when it does not.
Morvo* checkedMainWindow(benchmark::State& state) {
    if (!g_program) g_program = std::make_unique<kalvano::bench::HeadlessProgram>();
    kalvano::Program* program = g_program->program();
    Morvo* m = program ? &program->form<Morvo>(kalvano::windows::kMorvo) : nullptr;
    if (!m) {
        state.SkipWithError("the program did not start (no language file?)");
        return nullptr;
    }
    auto* edit = static_cast<QLineEdit*>(m->txtT[0].widget());
    m->txtT[0].setText(QStringLiteral("80"));
    const int before = m->recalculations;
    const QStringList results = resultCaptions(*m);
    typeLastDigit(*edit, '1');
    const bool recalculated = m->txtT[0].text() == QStringLiteral("81") && m->recalculations == before + 1 &&
                              resultCaptions(*m) != results;
    typeLastDigit(*edit, '0');
    QCoreApplication::processEvents();
    if (!recalculated) {
        state.SkipWithError("a keystroke in txtT(0) did not recalculate the window");
        return nullptr;
    }
    return m;
}

void BM_Keystroke_MainWindow(benchmark::State& state) {
    if (Morvo* m = checkedMainWindow(state))
        runKeystrokes(state, *static_cast<QLineEdit*>(m->txtT[0].widget()), "main window");
}

// An empty Qt window: a line edit whose textEdited slot writes ten label texts.
class EmptyWindow : public QWidget {
public:
    EmptyWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&edit);
        for (QLabel& label : labels) layout->addWidget(&label);
        edit.setText(QStringLiteral("80"));
        QObject::connect(&edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const double value = text.toDouble();
            for (int i = 0; i < 10; ++i) labels[i].setText(QString::number(value * (i + 1) / 7.0, 'f', 2));
        });
        show();
    }
    QLineEdit edit;
    QLabel labels[10];
};

void BM_Keystroke_EmptyQtWindow(benchmark::State& state) {
    // Its own window for each run, so that no run inherits another's state.
    EmptyWindow window;
    runKeystrokes(state, window.edit, "empty Qt window");
}

// ---------------------------------------------------------------------------------------------
// To the frame

// Replaces the last character of the box with `digit` by one key event and lets the events run
// until the window's frame is flushed; gives the seconds from the key to the flush.
double typeLastDigitToFrame(QLineEdit& edit, char digit, kalvano::bench::EventWatch& watch) {
    edit.setSelection(static_cast<int>(edit.text().size()) - 1, 1);
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&edit, digit);
    // A paint made at once inside the handler is part of the figure already; what counts is the
    // frame that follows the handler.
    watch.seen = false;
    for (int turn = 0; turn < 100 && !watch.seen; ++turn) QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// A plain window of `size`: a background picture drawn once at the window's size, a line edit,
// and 20 transparent labels over the picture that the line edit's textEdited slot writes.
class PlainWindow : public QWidget {
public:
    explicit PlainWindow(QSize size) {
        resize(size);
        m_background = QPixmap(size);
        m_background.fill(Qt::white);
        QPainter painter(&m_background);
        QSvgRenderer picture(QStringLiteral(":/pictures/brand.svg"));
        picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(picture.defaultSize())));
        painter.end();
        edit.setParent(this);
        edit.setGeometry(300, 60, 40, 20);
        edit.setText(QStringLiteral("80"));
        for (int i = 0; i < 20; ++i) {
            labels[i].setParent(this);
            labels[i].setGeometry(120 + (i % 2) * 200, 250 + (i / 2) * 20, 150, 17);
        }
        QObject::connect(&edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const double value = text.toDouble();
            for (int i = 0; i < 20; ++i) labels[i].setText(QString::number(value * (i + 1) / 7.0, 'f', 2));
        });
        show();
    }
    QLineEdit edit;
    QLabel labels[20];

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_background);
    }

private:
    QPixmap m_background;
};

// One keystroke to the frame in each window, apart so that a profiler can tell them apart.
[[gnu::noinline]] double mainWindowKeyToFrame(QLineEdit& edit, char digit, kalvano::bench::EventWatch& watch) {
    return typeLastDigitToFrame(edit, digit, watch);
}
[[gnu::noinline]] double plainWindowKeyToFrame(QLineEdit& edit, char digit, kalvano::bench::EventWatch& watch) {
    return typeLastDigitToFrame(edit, digit, watch);
}

// The medians of the final run, for the ratio line.
double g_frameMain = 0, g_framePlain = 0;

// Each iteration is one keystroke in the main window and then one in the plain window; the
// iteration's time is the main window's.
void BM_KeystrokeToFrame_MainWindowBesidePlainWindow(benchmark::State& state) {
    Morvo* m = checkedMainWindow(state);
    if (!m) return;
    auto& mainEdit = *static_cast<QLineEdit*>(m->txtT[0].widget());
    kalvano::bench::EventWatch mainWatch(*m->window(), QEvent::UpdateRequest);
    PlainWindow plain(m->window()->size());
    kalvano::bench::EventWatch plainWatch(plain, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    std::vector<double> mains, plains;
    bool one = true;
    for (auto _ : state) {
        const char digit = one ? '1' : '0';
        const double seconds = mainWindowKeyToFrame(mainEdit, digit, mainWatch);
        state.SetIterationTime(seconds);
        mains.push_back(seconds);
        plains.push_back(plainWindowKeyToFrame(plain.edit, digit, plainWatch));
        one = !one;
    }
    if (mains.empty()) return;
    g_frameMain = kalvano::bench::median(mains);
    g_framePlain = kalvano::bench::median(plains);
    state.counters["main_us"] = g_frameMain * 1e6;
    state.counters["plain_us"] = g_framePlain * 1e6;
    state.counters["ratio"] = g_frameMain / g_framePlain;
}

// Fixed order: the main window first, then the empty window, then both to the frame.
BENCHMARK(BM_Keystroke_MainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_EmptyQtWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeToFrame_MainWindowBesidePlainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (const int failed = kalvano::bench::runWindowBenchmarks(argc, argv, [] { g_program.reset(); })) return failed;

    const auto mainWindow = g_meanSeconds.find("main window");
    const auto empty = g_meanSeconds.find("empty Qt window");
    if (mainWindow != g_meanSeconds.end() && empty != g_meanSeconds.end() && empty->second > 0)
        std::fprintf(stderr, "keystroke ratio, main window / empty Qt window: %.1f\n", mainWindow->second / empty->second);
    if (g_framePlain > 0)
        std::fprintf(stderr, "key to frame (medians): main window %.1f us, plain window %.1f us, ratio %.2f\n",
                     g_frameMain * 1e6, g_framePlain * 1e6, g_frameMain / g_framePlain);
    return 0;
}
