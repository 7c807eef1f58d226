#pragma once
// What every in-process window benchmark sets up before its QApplication: headless unless a
// display is given, a private runtime folder when none is set (Qt asks for one), and the offscreen
// platform's notes about size hints and raising windows dropped from the output.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>
#include <sys/stat.h>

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

}  // namespace kalvano::bench
