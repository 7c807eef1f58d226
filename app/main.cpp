// The executable: the application object, the program object on the real runtime, and Main.

#include "app/register_forms.h"
#include "forms/qt_runtime.h"
#include "forms/startup.h"
#include "program/program.h"
#include "program/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

namespace {

// The user's number format. The program writes and reads single-byte separators; a separator
// that is not one (or a group separator equal to the decimal one) falls back to the point and
// the comma.
kalvano::NumberLocale systemNumberLocale() {
    const QLocale locale = QLocale::system();
    auto single = [](const QString& text, char fallback) {
        return text.size() == 1 && text.at(0).unicode() < 0x80 ? static_cast<char>(text.at(0).unicode()) : fallback;
    };
    kalvano::NumberLocale numbers;
    numbers.decimal = single(locale.decimalPoint(), '.');
    numbers.group = single(locale.groupSeparator(), numbers.decimal == ',' ? '.' : ',');
    if (numbers.group == numbers.decimal) numbers.group = numbers.decimal == ',' ? '.' : ',';
    return numbers;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kalvano::forms::prepareApplication(app);
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.svg")));
    kalvano::forms::QtRuntime runtime;  // the folder of the executable
    kalvano::Program program(runtime, systemNumberLocale());
    kalvano::registerForms(program);
    kalvano::Main(program);
    return app.exec();
}
