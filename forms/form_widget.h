#pragma once
// The Qt window of a Form (its client area). Internal to the forms layer.

#include "forms/picture.h"

#include <QWidget>

namespace kalvano::forms {

class Form;

class FormWidget : public QWidget {
public:
    explicit FormWidget(Form& form);
    void detach() { m_form = nullptr; }
    void releaseNativeWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Form* m_form;
    Backdrop m_backdrop;
};

// Mouse buttons and keyboard modifiers of a Qt event in the bit masks the handlers take.
int16_t buttonMask(Qt::MouseButtons buttons);
int16_t buttonMask(Qt::MouseButton button);
int16_t shiftMask(Qt::KeyboardModifiers modifiers);

}  // namespace kalvano::forms
