#include "dialogs/lang.h"

#include "base/files/settings_file.h"
#include "program/apply_language.h"
#include "program/program.h"
#include "program/splash_look.h"
#include "program/window_names.h"

#include <array>

namespace kalvano {

namespace {

// Top of each row of two entries.
constexpr std::array<float, 10> kRowTop{1980, 2280, 2580, 2880, 3180, 3480, 3780, 4110, 4470, 4800};

}  // namespace

Lang::Lang(forms::Application& app) : LanguageChooser(app, windows::kLang) {
    setSplashLook(*this);
    Label1.move(240, 1500, 5475, 435);
    Label1.setCaption(QStringLiteral("Active Language:"));
    setHeadingLook(Label1);

    const forms::Picture tick = forms::Picture::load(QStringLiteral(":/pictures/tick.svg"));
    for (int16_t i = 0; i <= 19; ++i) {
        const bool left = i % 2 == 0;
        const float top = kRowTop[static_cast<size_t>(i / 2)];
        imgCheck[i].move(left ? 240 : 3000, top, 255, 255);
        imgCheck[i].setPicture(tick);
        imgCheck[i].setVisible(false);
        Label2[i].onClick = [this, i] { Label2_Click(i); };
        Label2[i].move(left ? 540 : 3300, top, 1860, 255);
        Label2[i].setBackStyle(forms::backStyleTransparent);
        Label2[i].setVisible(i == 0);
        if (Label3.exists(i)) {
            Label3[i].move(left ? 2400 : 5160, top, 510, 255);
            Label3[i].setBackStyle(forms::backStyleTransparent);
            Label3[i].setVisible(i == 0);
        }
    }
    // Three entries stand a little off the grid of rows and columns.
    Label2[0].setLeft(570);
    Label2[3].setTop(2250);
    Label2[12].setTop(3810);

    OK.setWidth(855);
    OK.setHeight(375);
    OK.setCaption(QStringLiteral("OK"));
    OK.onClick = [this] { OK_Click(); };
    imgExit.setWidth(240);
    imgExit.setHeight(210);
    imgExit.setPicture(forms::Picture::load(QStringLiteral(":/pictures/close.svg")));
    imgExit.setVisible(false);
    imgExit.onClick = [this] { imgExit_Click(); };
}

void Lang::Form_Load() {
    setWidth(5985);
    setHeight(4515);
    imgExit.setTop(25);
    imgExit.setLeft(width() - 280);
    OK.setTop(height() - 420);
    OK.setLeft(width() - OK.width() - 50);
}

void Lang::OK_Click() { hide(); }

void Lang::imgExit_Click() { hide(); }

void Lang::Form_CloseRequest() { hide(); }

void Lang::Label2_Click(int16_t Index) {
    for (auto [i, tick] : imgCheck) tick.setVisible(false);
    imgCheck[Index].setVisible(true);
    program(*this).yield();  // the tick is drawn before anything else happens
    Select_Language(Index);
}

void Lang::Select_Language(int16_t Index) {
    Program& prog = program(*this);
    ModuleData& data = prog.data();

    // The column titles are language texts: records would be lost, so ask first.
    if (data.arrTotal && data.arrTotal->size() >= 3) {
        const forms::MsgBoxResult answer =
            prog.msgBox(QStringLiteral("Changing the language will clear saved data,\r\ndo you wish to continue"),
                        forms::MsgBoxButtons::YesNo, forms::MsgBoxIcon::Exclamation, QString::fromLatin1(Program::kTitle));
        if (answer != forms::MsgBoxResult::Yes) {
            hide();
            return;
        }
        show();
        data.arrTotal = std::vector<std::string>(1);
        prog.unload(windows::kTotal);
    }

    // The entries of the loaded languages come back with the texts below.
    for (int16_t i = 1; i <= Label2.uBound(); ++i) Label2[i].setVisible(false);

    // The first slot with the entry's code, compared with letter case.
    const std::optional<std::string> code = data.arrLangCode[static_cast<size_t>(Index)];
    for (int16_t slot = 0; slot <= Label2.uBound(); ++slot) {
        if (data.arrLangCode[static_cast<size_t>(slot)] == code) {
            data.intLang = slot;
            break;
        }
    }

    // The code is stored (a store that fails is told once a run) and the texts are applied to
    // every window.
    prog.saveSetting(kSettingsFile, "Init", "Language", code.value_or(std::string()));
    Apply_Language(prog);
}

void Lang::Apply_Language_List() {
    const ModuleData& data = program(*this).data();
    for (int16_t i = 0; i <= Label2.uBound() && i < kLanguageSlots; ++i) {
        if (!data.arrLangCode[static_cast<size_t>(i)]) break;
        const QString name = forms::toQString(data.arrText[static_cast<size_t>(i)][0]);
        const qsizetype dash = name.indexOf(QLatin1Char('-'));
        forms::Label& first = Label2[i];
        first.setCaption(dash < 0 ? name : name.left(dash));
        first.setVisible(!name.isEmpty());
        // The chooser has second-part labels for its first 14 entries only; a language in a
        // later slot is listed by its name alone.
        if (Label3.exists(i)) {
            Label3[i].setCaption(dash < 0 ? QString() : name.mid(dash + 1));
            Label3[i].setVisible(true);
        }
        first.setFont(LanguageFont(data, i, 9));
    }
}

void Lang::showTick(int16_t Index) { imgCheck[Index].setVisible(true); }

void Lang::showCloseControls() {
    imgExit.setVisible(true);
    OK.setVisible(true);
}

}  // namespace kalvano
