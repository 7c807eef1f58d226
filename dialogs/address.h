#pragma once
// Address, the window of the address list composed from the address files. It hides rather
// than unloads, so the list is built once per run.

#include "forms/forms.h"
#include "program/window_interfaces.h"

#include <cstdint>

namespace kalvano {

class Address : public AddressList {
public:
    explicit Address(forms::Application& app);

    void Form_Load() override;
    // Fills List1 from the address table.
    void Fill_Address_List();
    void OK_Click();
    void imgExit_Click();
    // Closing it through the window system hides it like OK: the list stays as it was built.
    void Form_CloseRequest() override;

    // ---- what other windows ask of this one (see AddressList) ----
    void showListControls() override;

    // The number of the block being composed.
    int16_t intAddrIdx = 0;

    forms::Label Label1{*this, "Label1"};
    forms::ListBox List1{*this, "List1"};
    forms::CommandButton OK{*this, "OK"};
    forms::Image imgExit{*this, "imgExit"};
};

}  // namespace kalvano
