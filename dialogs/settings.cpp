#include "dialogs/settings.h"

#include "base/calc/shared_rules.h"
#include "base/files/settings_file.h"
#include "program/apply_language.h"
#include "program/program.h"
#include "program/window_names.h"

#include <cmath>
#include <optional>

namespace kalvano {

namespace {

// The λ box shows λ at a mean temperature of 40 °C: λ at 0 °C plus 0.00015 × 40.
constexpr double kLambdaAt40 = 0.00015 * 40;

// The highest α taken, in W/(m²·K). A surface in air gives off heat by natural convection and
// radiation, some 5 to 15 W/(m²·K) in still room air, and even strong wind outdoors keeps it
// well below 100. A larger α describes no insulated surface in air, and an α near the float
// limit would make the heat flows overflow to infinity and the savings to no number at all.
constexpr float kMaxAlpha = 100.0f;

constexpr int16_t kSavingsTab = 0;
constexpr int16_t kLambdaTab = 1;
constexpr int16_t kAlphaTab = 2;

QString withPoint(QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')); }

// An entry as a number: blanks around it, an optional sign, digits with "." or "," as the
// decimal point, and nothing else. A text that is no such number gives nothing.
std::optional<double> entryNumber(const QString& text) {
    static const NumberLocale pointOnly{'.', '.'};  // no group separators
    return LocaleNumberFromText(forms::toUtf8(withPoint(text)), pointOnly);
}

}  // namespace

Settings::Settings(forms::Application& app) : SettingsDialog(app, windows::kSettings) {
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
    // What the user changes while the dialog shows is taken by OK, whatever the dialog was
    // opened for; what code writes into the boxes is only offered.
    Text1.onChange = [this] { m_lambdaChanged = m_lambdaChanged || Text1.changedByUser(); };
    Text3.onChange = [this] { m_alphaChanged = m_alphaChanged || Text3.changedByUser(); };
    UpDown1[0].move(4620, 780, 240, 255);
    UpDown1[0].setMin(1);
    UpDown1[0].setMax(24);
    UpDown1[0].setValue(24);
    UpDown1[1].move(4620, 1080, 240, 255);
    UpDown1[1].setMin(1);
    UpDown1[1].setMax(365);
    UpDown1[1].setValue(30);
    for (int16_t i = 0; i <= 1; ++i) {
        UpDown1[i].setBuddy(&Text2[i]);
        UpDown1[i].onUpClick = [this] { m_periodChanged = true; };
        UpDown1[i].onDownClick = [this] { m_periodChanged = true; };
    }

    Label1[0].move(300, 840, 3675, 315);
    Label1[0].setCaption(QStringLiteral("New Lambda Value:"));
    Text1.move(4140, 780, 555, 285);

    Label2.move(330, 870, 3675, 315);
    Text3.move(4110, 810, 555, 285);

    // The labels on the tab pages sit on the page's own ground.
    for (forms::Label* label : {&Label7, &Label6[0], &Label6[1], &Label1[0], &Label2})
        label->setBackStyle(forms::backStyleTransparent);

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
    Apply_Language_Settings();
    // The period shown is the one in force, which the user may have set in this run while the
    // file could not keep it; only the first load, during the main window's set-up, comes before
    // the start has read it.
    if (!prog.settingsRead()) prog.Read_Settings();
    Text1.setText(forms::toQString(PatternNumberText(static_cast<double>(data.sngLambda) + kLambdaAt40, "0.000", prog.locale())));
    Text2[0].setText(forms::toQString(PlainNumberText(data.intHrDay)));
    Text2[1].setText(forms::toQString(PlainNumberText(data.intDays)));
}

void Settings::SSTab1_Click(int16_t /*PreviousTab*/) {
    // An α the user typed stays as typed.
    if (m_alphaChanged) return;
    Program& prog = program(*this);
    Text3.setText(withPoint(forms::toQString(PlainNumberText(prog.data().sngAlpha, prog.locale()))));
}

void Settings::Command1_Click() {
    Program& prog = program(*this);
    ModuleData& data = prog.data();

    // OK takes what the dialog was opened for, and of the other boxes those the user changed.
    // The λ box holds the product's λ or the λ in use and the α box the α in use or nothing:
    // taking them unasked would put them in place of a λ or α the user chose elsewhere.
    const bool takeLambda = m_openedFor == kLambdaTab || m_lambdaChanged;
    const bool takePeriod = m_openedFor == kSavingsTab || m_periodChanged;
    const bool takeAlpha = m_openedFor == kAlphaTab || m_alphaChanged;
    if (takeLambda && Text1.text().isEmpty()) return;

    // An entry that cannot be taken is refused with a message naming its field and range; the
    // dialog stays open with everything as typed and nothing is taken.
    float entered = 0.0f;
    if (takeLambda) {
        const std::string from = PlainNumberText(0.015, prog.locale());
        const std::string to = PlainNumberText(0.06, prog.locale());
        const std::optional<double> lambda = entryNumber(Text1.text());
        entered = lambda ? toFloat(*lambda) : 0.0f;
        // Both limits as 32-bit floats, so that 0.06 and 0.015 themselves pass.
        if (!lambda || entered > 0.06f || entered < 0.015f) {
            return refuse(QStringLiteral("λ must be a number from %1 to %2")
                              .arg(forms::toQString(from), forms::toQString(to)));
        }
    }
    std::optional<int16_t> hours, days;
    if (takePeriod) {
        const std::optional<double> typedHours = entryNumber(Text2[0].text());
        hours = typedHours ? HoursPerDay(*typedHours) : std::nullopt;
        if (!hours) return refuse(QStringLiteral("Hours per day must be a number from 0 to 24"));
        // Any number of days the 16-bit field holds: a saving over more than a year is meant.
        const std::optional<double> typedDays = entryNumber(Text2[1].text());
        days = typedDays ? OperatingDays(*typedDays) : std::nullopt;
        if (!days) return refuse(QStringLiteral("Days must be a number from 0 to 32767"));
    }
    float alpha = 0.0f;
    if (takeAlpha) {
        // An α box left empty, or holding blanks only, gives 0, and the calculation its default α.
        const std::optional<double> typed = Text3.text().trimmed().isEmpty() ? 0.0 : entryNumber(Text3.text());
        alpha = typed ? toFloat(*typed) : 0.0f;
        // The limit as a 32-bit float, as λ's: 100 itself passes.
        if (!typed || !std::isfinite(alpha) || alpha < 0.0f || alpha > kMaxAlpha)
            return refuse(QStringLiteral("α must be a number from 0 to %1").arg(kMaxAlpha));
    }

    if (takeLambda) data.sngLambda = toFloat(static_cast<double>(entered) - kLambdaAt40);
    if (takePeriod) {
        data.intHrDay = *hours;
        data.intDays = *days;
        // Each key is stored on its own; one that cannot be is told once a run.
        prog.saveSetting(kSettingsFile, "Setting", "Hr_Day", IniNumberText(data.intHrDay));
        prog.saveSetting(kSettingsFile, "Setting", "Days", IniNumberText(data.intDays));
    }

    MainWindow& morvo = prog.mainWindow();
    // The main window recalculates at once, while the dialog is still open, even when its α box
    // already holds this α: λ, hours or days may be new, and no result may stay computed from
    // the old ones. Then its α marker shows whether α is the type's default.
    if (takeAlpha) {
        data.sngAlpha = alpha;
        morvo.takeAlpha(forms::toQString(PlainNumberText(data.sngAlpha, prog.locale())));
    } else {
        morvo.recalculate();
    }
    morvo.markAlpha();
    unload();
}

void Settings::refuse(const QString& message) {
    program(*this).msgBox(message, forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation);
}

void Settings::Command2_Click() { unload(); }

void Settings::Text2_Change(int16_t Index) { m_periodChanged = m_periodChanged || Text2[Index].changedByUser(); }

void Settings::showTab(int16_t tab) {
    m_openedFor = tab;
    SSTab1.setTab(tab);
}

void Settings::setLambdaText(const QString& text) { Text1.setText(text); }

void Settings::setAlphaText(const QString& text) { Text3.setText(text); }

void Settings::Apply_Language_Settings() {
    const ModuleData& data = program(*this).data();
    auto text = [&data](int id) { return LanguageText(data, id); };

    SSTab1.setTabCaption(0, text(59));
    SSTab1.setTabCaption(1, text(47));
    SSTab1.setTabCaption(2, text(44));

    program(*this).mainWindow().applyLengthCaption();

    Label2.setCaption(text(43));
    Label7.setCaption(text(60));
    Label6[0].setCaption(text(61));
    Label6[1].setCaption(text(62));
    Command1.setCaption(text(64));
    Command2.setCaption(text(65));

    // No font test here: the name is used as the slot holds it.
    const std::string& code = CurrentLanguageCode(data);
    const forms::Font font = LanguageFont(data, data.intLang, (code == "ta" || code == "ru") ? 9 : 10);
    SSTab1.setFont(font);
    Label7.setFont(font);
    Label6[0].setFont(font);
    Label6[1].setFont(font);
    Command1.setFont(font);
    Command2.setFont(font);
}

}  // namespace kalvano
