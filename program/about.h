#pragma once
// About, the splash window: the version caption over the splash picture, and a timer that
// hands over to the main window at its third tick of one second.

#include "forms/forms.h"

#include <cstdint>

namespace kalvano {

// The tag that a window carries while it is open from the menu: the splash's timer only stops
// when it finds it, and never shows the main window.
inline const QString kNoTimersTag = QStringLiteral("no timers");

class About : public forms::Form {
public:
    explicit About(forms::Application& app);

    void Form_Load() override;
    void Timer1_Timer();
    // The splash cannot be closed by its frame: it goes at the hand-over to the main window.
    void Form_CloseRequest() override {}

    // Ticks counted by Timer1_Timer.
    int16_t intTicks = 0;

    forms::Label Label1{*this, "Label1"};
    forms::Timer Timer1{*this, "Timer1"};
};

}  // namespace kalvano
