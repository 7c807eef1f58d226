#pragma once
// The paints a widget receives, for the tests that a control is drawn again when what it shows
// changes, and only then.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kalvano::testing {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the events now pending, and the paints they ask for.
inline void runPendingPaints() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

}  // namespace kalvano::testing
