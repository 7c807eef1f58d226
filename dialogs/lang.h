#pragma once
// Lang, the language chooser: the loaded languages in two columns of ten entries, a tick
// beside the chosen one. Entry i shows language slot i; second-part labels exist for entries
// 0 to 13 only.

#include "forms/forms.h"
#include "program/window_interfaces.h"

namespace kalvano {

class Lang : public LanguageChooser {
public:
    explicit Lang(forms::Application& app);

    void Form_Load() override;
    void OK_Click();
    void imgExit_Click();
    // Closing it through the window system hides it like OK: it stays loaded with its entries.
    void Form_CloseRequest() override;
    // A click on an entry: the tick moves to it, is drawn, and the language is chosen.
    void Label2_Click(int16_t Index);
    // Makes the language of entry `Index` current: asks first when the totals table holds
    // records (No hides the chooser and changes nothing; Yes empties the table and unloads
    // Total), takes the first slot with the entry's code, stores that code as "Language" in
    // dravix.ini and applies the texts to every window. The chooser stays shown.
    void Select_Language(int16_t Index);

    // ---- what other windows ask of this one (see LanguageChooser) ----
    // The names of the loaded languages, each in its own font, up to the first slot without a
    // language.
    void Apply_Language_List() override;
    void showTick(int16_t Index) override;
    void showCloseControls() override;

    forms::Label Label1{*this, "Label1"};
    forms::ControlArray<forms::Image> imgCheck{*this, "imgCheck", 0, 19};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 0, 19};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 0, 13};
    forms::CommandButton OK{*this, "OK"};
    forms::Image imgExit{*this, "imgExit"};
};

}  // namespace kalvano
