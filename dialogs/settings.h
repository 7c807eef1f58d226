#pragma once
// Settings, the modal dialog of the operating period (hours per day, days), λ and α. It holds
// nothing between openings: it unloads when it closes and every load starts afresh.

#include "forms/forms.h"
#include "program/window_interfaces.h"

#include <cstdint>

namespace kalvano {

class Settings : public SettingsDialog {
public:
    explicit Settings(forms::Application& app);

    void Form_Load() override;
    void SSTab1_Click(int16_t PreviousTab);
    void Command1_Click();
    void Command2_Click();
    void Text2_Change(int16_t Index);

    // ---- what other windows ask of this one (see SettingsDialog) ----
    void showTab(int16_t tab) override;
    void setLambdaText(const QString& text) override;
    void setAlphaText(const QString& text) override;
    // The tab, label and button captions and the font, and the main window's length row caption.
    void Apply_Language_Settings() override;

    forms::TabControl SSTab1{*this, "SSTab1", -1, 3};
    // Tab 0: the operating period.
    forms::Label Label7{SSTab1.page(0), "Label7"};
    forms::ControlArray<forms::Label> Label6{SSTab1.page(0), "Label6", 0, 1};
    forms::ControlArray<forms::TextBox> Text2{SSTab1.page(0), "Text2", 0, 1};
    forms::ControlArray<forms::UpDown> UpDown1{SSTab1.page(0), "UpDown1", 0, 1};
    // Tab 1: λ at a mean temperature of 40 °C, under a fixed caption.
    forms::ControlArray<forms::Label> Label1{SSTab1.page(1), "Label1", 0, 0};
    forms::TextBox Text1{SSTab1.page(1), "Text1"};
    // Tab 2: α.
    forms::Label Label2{SSTab1.page(2), "Label2"};
    forms::TextBox Text3{SSTab1.page(2), "Text3"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};

private:
    // Tells the user why OK took nothing; the dialog stays open as it is.
    void refuse(const QString& message);

    // The tab the dialog was opened on (0 savings, 1 λ, 2 α), whose values OK takes.
    int16_t m_openedFor = 0;
    // The boxes of the period, of λ and of α, changed by the user while the dialog showed.
    bool m_periodChanged = false;
    bool m_lambdaChanged = false;
    bool m_alphaChanged = false;
};

}  // namespace kalvano
