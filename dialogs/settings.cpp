#include "dialogs/settings.h"

#include "calc/shared_rules.h"
#include "core/apply_language.h"
#include "core/files/settings_file.h"
#include "core/program.h"

namespace kalvano {

namespace {

// The λ box shows λ at a mean temperature of 40 °C: λ at 0 °C plus 0.00015 × 40.
constexpr double kLambdaAt40 = 0.00015 * 40;

QString withPoint(QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

Settings::Settings(forms::Application& app) : Form(app, QStringLiteral("Settings")) {
    setCaption(QStringLiteral("Settings"));
    setBorderStyle(forms::BorderStyle::Fixed);
    setClientSize(5100, 2775);
    setStartUpPosition(forms::StartUpPosition::CenterOwner);

    SSTab1.move(0, 30, 5055, 2175);
    SSTab1.onClick = [this](int16_t previous) { SSTab1_Click(previous); };

    Label7.move(240, 480, 1635, 255);
    Label6[0].move(360, 810, 3000, 255);
    Label6[1].move(360, 1110, 3000, 255);
    Text2[0].move(3915, 780, 585, 285);
    Text2[1].move(3735, 1080, 765, 285);
    Text2.wire([this](forms::TextBox& box, int16_t i) {
        box.setTabStop(false);
        box.onChange = [this, i] { Text2_Change(i); };
    });
    UpDown1[0].move(4620, 780, 240, 255);
    UpDown1[0].setMin(1);
    UpDown1[0].setMax(24);
    UpDown1[0].setValue(24);
    UpDown1[1].move(4620, 1080, 240, 255);
    UpDown1[1].setMin(1);
    UpDown1[1].setMax(365);
    UpDown1[1].setValue(30);
    for (int16_t i = 0; i <= 1; ++i) UpDown1[i].setBuddy(&Text2[i]);

    Label1[0].move(300, 840, 3675, 315);
    Label1[0].setCaption(QStringLiteral("New Alpha Value:"));
    Text1.move(4140, 780, 555, 285);

    Label2.move(330, 870, 3675, 315);
    Text3.move(4110, 810, 555, 285);

    Command1.move(1320, 2340, 1155, 375);
    Command1.setCaption(QStringLiteral("OK"));
    Command1.onClick = [this] { Command1_Click(); };
    Command2.move(2820, 2340, 1155, 375);
    Command2.setCaption(QStringLiteral("Cancel"));
    Command2.onClick = [this] { Command2_Click(); };
}

void Settings::Form_Load() {
    Program& prog = program(*this);
    ModuleData& data = prog.data();
    Apply_Language_Settings(prog);
    prog.Read_Settings();
    Text1.setText(forms::toQString(PatternNumberText(static_cast<double>(data.sngLambda) + kLambdaAt40, "0.000", prog.locale())));
    Text2[0].setText(forms::toQString(PlainNumberText(data.intHrDay)));
    Text2[1].setText(forms::toQString(PlainNumberText(data.intDays)));
}

void Settings::SSTab1_Click(int16_t /*PreviousTab*/) {
    Program& prog = program(*this);
    Text3.setText(withPoint(forms::toQString(PlainNumberText(prog.data().sngAlpha, prog.locale()))));
}

void Settings::Command1_Click() {
    if (Text1.text().isEmpty()) return;
    Program& prog = program(*this);
    ModuleData& data = prog.data();

    data.sngLambda = toFloat(NumberFromText(forms::toUtf8(withPoint(Text1.text()))));
    if (data.sngLambda > 0.06f || data.sngLambda < 0.015f) {
        // Out of range: the default λ, and nothing else is taken.
        data.sngLambda = 0.032f;
        unload();
        return;
    }
    data.sngLambda = toFloat(static_cast<double>(data.sngLambda) - kLambdaAt40);

    // An entry beyond the 16-bit range cannot be stored: the value in use stays.
    data.intHrDay = RoundToInt16(NumberFromText(forms::toUtf8(Text2[0].text()))).value_or(data.intHrDay);
    data.intDays = RoundToInt16(NumberFromText(forms::toUtf8(Text2[1].text()))).value_or(data.intDays);
    prog.Ini_Write(kSettingsFile, "Setting", "Hr_Day", IniNumberText(data.intHrDay));
    prog.Ini_Write(kSettingsFile, "Setting", "Days", IniNumberText(data.intDays));

    data.sngAlpha = toFloat(NumberFromText(forms::toUtf8(withPoint(Text3.text()))));
    forms::Form& morvo = prog.form(QStringLiteral("Morvo"));
    // The α box's Change recalculates at once, while the dialog is still open.
    morvo.control<forms::TextBox>(QStringLiteral("Text4"), 1)
        .setText(forms::toQString(PlainNumberText(data.sngAlpha, prog.locale())));

    // The α marker: light grey for the type's default α, red for another one.
    auto& marker = morvo.control<forms::Label>(QStringLiteral("Label4"), 1);
    marker.setBackStyle(forms::backStyleTransparent);
    marker.setBackColor(data.sngAlpha == defaultAlpha(data.intCalcType) ? forms::RGB(224, 224, 224) : forms::RGB(255, 0, 0));
    marker.setBackStyle(forms::backStyleOpaque);
    unload();
}

void Settings::Command2_Click() { unload(); }

void Settings::Text2_Change(int16_t /*Index*/) {}

}  // namespace kalvano
