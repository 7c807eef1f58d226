// Time of one keystroke in the medium-temperature box txtT(0) of the main window, beside a
// yardstick: the same change on the screen made by a plain Qt window.
//
// The yardstick is a QWidget of the main window's size with the main window's background picture
// drawn once at that size, a QLineEdit where txtT(0) is, and one QLabel at the place of each label
// of the main window that the keystroke changes, with that label's font, colours and alignment.
// Which labels those are is found by typing into the started program: every label whose text
// differs between the box reading "80" and "81" (the °F beside the box and the results that
// move). The line edit's textEdited slot writes each of its labels the text the program shows
// there for that value. So both windows change the same pixels; the program does its input rules,
// the calculation and its own label writes on top.
//
// Two figures:
//   Handler: from the key event until the handler chain returns (in the program the input rules,
//   Bereken and the last result label written), the paint that follows not timed.
//   To the frame: from the key event until the window's backing store is flushed, the handler and
//   the paint it causes. The two windows take turns keystroke by keystroke; the figures are the
//   medians. mainWindowKeyToFrame and plainWindowKeyToFrame hold exactly the timed part, so that
//   callgrind gives the instructions of one key in each (bench/keystroke_instructions.sh).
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
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>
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

// The whole program, started at the first case that needs it.
std::unique_ptr<kalvano::bench::HeadlessProgram> g_program;

// A label of the main window that the keystroke changes, and what it shows at "80" and at "81".
struct ChangedLabel {
    const QLabel* label;
    QString name;  // the control's name, e.g. "Label4(3)"
    QString at80, at81;
};
std::vector<ChangedLabel> g_changed;

// The texts of the main window's labels, by label.
std::map<const QLabel*, QString> labelTexts(const QWidget& window) {
    std::map<const QLabel*, QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) texts[label] = label->text();
    return texts;
}

// Puts the cursor on the last character of the box, selected, so that the next key replaces it.
void selectLastDigit(QLineEdit& edit) { edit.setSelection(static_cast<int>(edit.text().size()) - 1, 1); }

// Replaces the last character of the box with `digit` by one key event; gives the seconds the
// event took to be handled.
double typeLastDigit(QLineEdit& edit, char digit) {
    selectLastDigit(edit);
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&edit, digit);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// The started main window, checked to recalculate once at a keystroke in txtT(0), with the labels
// that keystroke changes in g_changed; nullptr (the benchmark skipped) when it does not.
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
    const auto at80 = labelTexts(*m->window());
    typeLastDigit(*edit, '1');
    const bool recalculated = m->txtT[0].text() == QStringLiteral("81") && m->recalculations == before + 1;
    const auto at81 = labelTexts(*m->window());
    typeLastDigit(*edit, '0');
    QCoreApplication::processEvents();
    g_changed.clear();
    for (const auto& [label, text] : at80)
        if (label->isVisible() && at81.at(label) != text) g_changed.push_back({label, label->objectName(), text, at81.at(label)});
    if (!recalculated || g_changed.empty() || labelTexts(*m->window()) != at80) {
        state.SkipWithError("a keystroke in txtT(0) did not recalculate the window and change its labels");
        return nullptr;
    }
    return m;
}

// The yardstick: the main window's size and background, a line edit where txtT(0) is, and a
// label at the place and in the look of each label the keystroke changes, which the line edit's
// textEdited slot writes as the program does.
class SameLabelsWindow : public QWidget {
public:
    SameLabelsWindow(Morvo& m, const std::vector<ChangedLabel>& changed) {
        const QWidget& window = *m.window();
        resize(window.size());
        m_background = QPixmap(window.size());
        m_background.fill(Qt::white);
        QPainter painter(&m_background);
        QSvgRenderer picture(QStringLiteral(":/pictures/brand.svg"));
        picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(picture.defaultSize())));
        painter.end();

        const QWidget& box = *m.txtT[0].widget();
        edit.setParent(this);
        edit.setGeometry(QRect(box.mapTo(&window, QPoint(0, 0)), box.size()));
        edit.setFont(box.font());
        edit.setText(QStringLiteral("80"));
        for (const ChangedLabel& c : changed) {
            auto* label = new QLabel(c.at80, this);
            label->setGeometry(QRect(c.label->mapTo(&window, QPoint(0, 0)), c.label->size()));
            label->setFont(c.label->font());
            label->setPalette(c.label->palette());
            label->setAutoFillBackground(c.label->autoFillBackground());
            label->setAlignment(c.label->alignment());
            label->setWordWrap(c.label->wordWrap());
            label->setTextFormat(Qt::PlainText);
            m_labels.push_back({label, c.at80, c.at81});
        }
        QObject::connect(&edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const bool at81 = text == QStringLiteral("81");
            for (const Written& w : m_labels) w.label->setText(at81 ? w.at81 : w.at80);
        });
        show();
    }
    QLineEdit edit;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_background);
    }

private:
    struct Written {
        QLabel* label;
        QString at80, at81;
    };
    std::vector<Written> m_labels;
    QPixmap m_background;
};

// The yardstick for the rows that run without one of their own.
std::unique_ptr<SameLabelsWindow> g_yardstick;
SameLabelsWindow& yardstick(Morvo& m) {
    if (!g_yardstick) g_yardstick = std::make_unique<SameLabelsWindow>(m, g_changed);
    return *g_yardstick;
}

// ---------------------------------------------------------------------------------------------
// Handler

// The mean time of one keystroke of each case's final run, for the ratio line.
std::map<std::string, double> g_meanSeconds;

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
    if (!one) typeLastDigit(edit, '0');  // back to "80" for the next row
    QCoreApplication::processEvents();
    if (state.iterations() > 0) g_meanSeconds[name] = total / static_cast<double>(state.iterations());
}

void BM_Keystroke_MainWindow(benchmark::State& state) {
    if (Morvo* m = checkedMainWindow(state))
        runKeystrokes(state, *static_cast<QLineEdit*>(m->txtT[0].widget()), "main window");
}

void BM_Keystroke_SameLabelsWindow(benchmark::State& state) {
    if (Morvo* m = checkedMainWindow(state)) runKeystrokes(state, yardstick(*m).edit, "same-labels window");
}

// ---------------------------------------------------------------------------------------------
// To the frame

// Replaces the selected last character of the box with `digit` by one key event and lets the
// events run until the window's frame is flushed; gives the seconds from the key to the flush.
double keyToFrame(QLineEdit& edit, char digit, kalvano::bench::EventWatch& watch) {
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&edit, digit);
    // A paint made at once inside the handler is part of the figure already; what counts is the
    // frame that follows the handler.
    watch.seen = false;
    for (int turn = 0; turn < 100 && !watch.seen; ++turn) QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// One keystroke to the frame in each window, apart so that a profiler can tell them apart; the
// selection is placed, and its paint made, before.
[[gnu::noinline]] double mainWindowKeyToFrame(QLineEdit& edit, char digit, kalvano::bench::EventWatch& watch) {
    return keyToFrame(edit, digit, watch);
}
[[gnu::noinline]] double plainWindowKeyToFrame(QLineEdit& edit, char digit, kalvano::bench::EventWatch& watch) {
    return keyToFrame(edit, digit, watch);
}
double prepareAnd(double (*timed)(QLineEdit&, char, kalvano::bench::EventWatch&), QLineEdit& edit, char digit,
                  kalvano::bench::EventWatch& watch) {
    selectLastDigit(edit);
    QCoreApplication::processEvents();
    return timed(edit, digit, watch);
}

// The part of a window that one keystroke has painted: the bounding box of every paint event
// inside it, in the window's pixels.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintedArea() override { qApp->removeEventFilter(this); }
    QRect area;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget && widget->window() == &m_window)
            area |= static_cast<QPaintEvent*>(event)->rect().translated(widget->mapTo(&m_window, QPoint(0, 0)));
        return false;
    }

private:
    QWidget& m_window;
};

QSize paintedByOneKey(QLineEdit& edit, kalvano::bench::EventWatch& watch) {
    selectLastDigit(edit);
    QCoreApplication::processEvents();
    QSize size;
    {
        PaintedArea painted(*edit.window());
        keyToFrame(edit, '1', watch);
        size = painted.area.size();
    }
    prepareAnd(keyToFrame, edit, '0', watch);
    return size;
}

// The medians of the final run and the painted areas, for the ratio line.
double g_frameMain = 0, g_framePlain = 0;
QSize g_paintedMain, g_paintedPlain;

// Each iteration is one keystroke in the main window and then one in the yardstick; the
// iteration's time is the main window's.
void BM_KeystrokeToFrame_MainWindowBesideSameLabelsWindow(benchmark::State& state) {
    Morvo* m = checkedMainWindow(state);
    if (!m) return;
    auto& mainEdit = *static_cast<QLineEdit*>(m->txtT[0].widget());
    kalvano::bench::EventWatch mainWatch(*m->window(), QEvent::UpdateRequest);
    SameLabelsWindow& plain = yardstick(*m);
    kalvano::bench::EventWatch plainWatch(plain, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    g_paintedMain = paintedByOneKey(mainEdit, mainWatch);
    g_paintedPlain = paintedByOneKey(plain.edit, plainWatch);
    std::vector<double> mains, plains;
    bool one = true;
    for (auto _ : state) {
        const char digit = one ? '1' : '0';
        const double seconds = prepareAnd(mainWindowKeyToFrame, mainEdit, digit, mainWatch);
        state.SetIterationTime(seconds);
        mains.push_back(seconds);
        plains.push_back(prepareAnd(plainWindowKeyToFrame, plain.edit, digit, plainWatch));
        one = !one;
    }
    if (!one) {  // back to "80" for the next row
        prepareAnd(keyToFrame, mainEdit, '0', mainWatch);
        prepareAnd(keyToFrame, plain.edit, '0', plainWatch);
    }
    if (mains.empty()) return;
    g_frameMain = kalvano::bench::median(mains);
    g_framePlain = kalvano::bench::median(plains);
    state.counters["main_us"] = g_frameMain * 1e6;
    state.counters["plain_us"] = g_framePlain * 1e6;
    state.counters["ratio"] = g_frameMain / g_framePlain;
}

// Fixed order: the main window first, then the yardstick, then both to the frame.
BENCHMARK(BM_Keystroke_MainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_SameLabelsWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeToFrame_MainWindowBesideSameLabelsWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int failed = kalvano::bench::runWindowBenchmarks(argc, argv, [] {
        g_yardstick.reset();
        g_program.reset();
    });
    if (failed) return failed;

    std::fprintf(stderr, "labels a keystroke changes:");
    for (const ChangedLabel& c : g_changed) std::fprintf(stderr, " %s", c.name.toUtf8().constData());
    std::fprintf(stderr, "\n");
    const auto mainWindow = g_meanSeconds.find("main window");
    const auto same = g_meanSeconds.find("same-labels window");
    if (mainWindow != g_meanSeconds.end() && same != g_meanSeconds.end() && same->second > 0)
        std::fprintf(stderr, "handler (means): main window %.1f us, same-labels window %.1f us, ratio %.2f\n",
                     mainWindow->second * 1e6, same->second * 1e6, mainWindow->second / same->second);
    if (g_framePlain > 0)
        std::fprintf(stderr,
                     "key to frame (medians): main window %.1f us, same-labels window %.1f us, ratio %.2f; "
                     "painted per key %dx%d and %dx%d px\n",
                     g_frameMain * 1e6, g_framePlain * 1e6, g_frameMain / g_framePlain, g_paintedMain.width(),
                     g_paintedMain.height(), g_paintedPlain.width(), g_paintedPlain.height());
    return 0;
}
