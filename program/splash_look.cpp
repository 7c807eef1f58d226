#include "program/splash_look.h"

namespace kalvano {

void setSplashLook(forms::Form& window) {
    // Without caption text or control box the fixed window has no title bar at all.
    window.setBorderStyle(forms::BorderStyle::Fixed);
    window.setControlBox(false);
    window.setCaption(QString());
    window.setPicture(forms::Picture::load(QStringLiteral(":/pictures/splash.svg")));
    window.setClientSize(6000, 4500);
}

void setHeadingLook(forms::Label& heading) {
    forms::Font font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 18;
    font.bold = true;
    heading.setFont(font);
    heading.setBackStyle(forms::backStyleTransparent);
}

}  // namespace kalvano
