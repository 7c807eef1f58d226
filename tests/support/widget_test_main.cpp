// The main of every widget test: a QApplication that draws offscreen when there is no display,
// a private runtime folder, and the C library reading "." as the decimal point.

#include "forms/startup.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtimeDir(QDir::tempPath() + QStringLiteral("/kalvano-xdg-XXXXXX"));
    if (runtimeDir.isValid()) {
        chmod(runtimeDir.path().toLocal8Bit().constData(), 0700);
        setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kalvano::forms::prepareApplication(app);
    return RUN_ALL_TESTS();
}
