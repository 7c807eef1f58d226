#pragma once
// What every in-process window benchmark sets up before its QApplication: headless unless a
// display is given, a private runtime folder when none is set (Qt asks for one), and the offscreen
// platform's notes about size hints and raising windows dropped from the output.

#include "forms/startup.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace kalvano::bench {

class WindowBenchSetup {
public:
    WindowBenchSetup() : m_runtimeDir(QDir::tempPath() + QStringLiteral("/kalvano-xdg-XXXXXX")) {
        if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!std::getenv("XDG_RUNTIME_DIR") && m_runtimeDir.isValid()) {
            chmod(m_runtimeDir.path().toLocal8Bit().constData(), 0700);
            setenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit().constData(), 1);
        }
        s_qtHandler = qInstallMessageHandler(dropPlatformNotes);
    }

private:
    static void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
        if (s_qtHandler) s_qtHandler(type, context, message);
    }
    static inline QtMessageHandler s_qtHandler = nullptr;
    QTemporaryDir m_runtimeDir;
};

// Notes when a window receives an event of one type: a paint, or the update request in which Qt
// paints the window's dirty parts and flushes its backing store (flushed once the event loop's
// turn that delivered it is over).
class EventWatch : public QObject {
public:
    EventWatch(QWidget& window, QEvent::Type type) : m_type(type) { window.installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) seen = true;
        return false;
    }

private:
    QEvent::Type m_type;
};

// The middle of the values (0 for none): the figure a busy machine disturbs less than the mean.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The main of a window benchmark program: the set-up above, the benchmarks under one prepared
// QApplication, then `beforeExit` while that application still exists.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
    WindowBenchSetup setup;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QApplication app(argc, argv);
    forms::prepareApplication(app);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit) beforeExit();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kalvano::bench
