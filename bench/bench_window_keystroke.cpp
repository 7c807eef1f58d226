// Time of one keystroke in the medium-temperature box txtT(0) of the main window, from the key
// event until the handler chain returns (the input rules, Bereken and the last result label
// written), beside the same figure for an empty Qt window: a QLineEdit whose textEdited slot
// writes ten QLabel texts. The whole program runs headless in a temporary program folder that
// holds the language files we ship, started as the window tests start it: Main, then the three
// ticks of the splash timer. Reports only; the ratio of the two rows is printed at the end.
//
// Each keystroke replaces the last digit of the box, alternating "80" -> "81" -> "80", so the
// text and the results change every time and the value stays in range. Only the key event is
// timed (manual time); placing the selection before it and letting Qt paint after it are not.

#include "bench/headless_program.h"
#include "bench/window_bench_setup.h"
#include "mainwindow/morvo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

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

void BM_Keystroke_MainWindow(benchmark::State& state) {
    if (!g_program) g_program = std::make_unique<kalvano::bench::HeadlessProgram>();
    kalvano::Program* program = g_program->program();
    Morvo* m = program ? &program->form<Morvo>(QStringLiteral("Morvo")) : nullptr;
    if (!m) {
        state.SkipWithError("the program did not start (no language file?)");
        return;
    }
    auto* edit = static_cast<QLineEdit*>(m->txtT[0].widget());
    // The box must take the key and recalculate once, with new results, before anything is timed.
    m->txtT[0].setText(QStringLiteral("80"));
    const int before = m->recalculations;
    const QStringList results = resultCaptions(*m);
    typeLastDigit(*edit, '1');
    const bool recalculated = m->txtT[0].text() == QStringLiteral("81") && m->recalculations == before + 1 &&
                              resultCaptions(*m) != results;
    typeLastDigit(*edit, '0');
    if (!recalculated) {
        state.SkipWithError("a keystroke in txtT(0) did not recalculate the window");
        return;
    }
    runKeystrokes(state, *edit, "main window");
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

// Fixed order: the main window first, then the empty window.
BENCHMARK(BM_Keystroke_MainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_EmptyQtWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (const int failed = kalvano::bench::runWindowBenchmarks(argc, argv, [] { g_program.reset(); })) return failed;

    const auto mainWindow = g_meanSeconds.find("main window");
    const auto empty = g_meanSeconds.find("empty Qt window");
    if (mainWindow != g_meanSeconds.end() && empty != g_meanSeconds.end() && empty->second > 0)
        std::fprintf(stderr, "keystroke ratio, main window / empty Qt window: %.1f\n", mainWindow->second / empty->second);
    return 0;
}
