#pragma once
// The settings dialog opened modally over the main window of a program started headless, as the
// toolbar opens it, and worked by the test.

#include "tests/support/program_fixture.h"

#include "dialogs/settings.h"
#include "mainwindow/morvo.h"
#include "program/window_names.h"

#include <cstdint>
#include <functional>

namespace kalvano::testing {

// Opens the dialog on tab `tab` as the toolbar opens it (or as loaded: the savings tab), and lets
// `act` work it; `act` must close it.
inline void openSettings(TestProgram& t, const std::function<void(Settings&)>& act, int16_t tab = -1) {
    t.runtime().onModal([&act](forms::Form& form) { act(dynamic_cast<Settings&>(form)); });
    auto& settings = t.program().form<Settings>(windows::kSettings);
    if (tab >= 0) settings.showTab(tab);
    settings.showModal(&t.morvo());
}

}  // namespace kalvano::testing
