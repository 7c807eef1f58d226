/*
 * Resets the C numeric locale to "C" and applies the Fusion style when Qt can create it.
 */
#include "forms/startup.h"

#include <QApplication>
#include <QStyleFactory>

#include <clocale>

namespace kalvano::forms {

void prepareApplication(QApplication& app) {
    std::setlocale(LC_NUMERIC, "C");
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(style);
}

}  // namespace kalvano::forms
