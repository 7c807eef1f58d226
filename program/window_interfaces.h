#pragma once
// What one window asks of another. Each window that others reach into derives from one of
// these and carries it out on its own controls; the program object hands them out (see
// Program::mainWindow and the like), loading the window on first touch. The calls are typed,
// so a renamed control fails to compile rather than at run time.

#include "forms/form.h"

#include <cstdint>

namespace kalvano {

// The main window Morvo, as the settings dialog and the application of texts see it.
class MainWindow : public forms::Form {
public:
    using Form::Form;

    // The λ 0.034 button (shown for the code "de" only) and the captions, in the current language.
    virtual void applyLanguageCaptions() = 0;
    // The fonts of the current language (the font test has run before).
    virtual void applyLanguageFonts() = 0;
    // The caption of the length row, which the settings dialog's texts carry.
    virtual void applyLengthCaption() = 0;
    // Puts the α the settings dialog took into the α box, whose Change recalculates at once.
    // When the box already holds it the Change runs all the same: λ, hours or days may be new.
    virtual void takeAlpha(const QString& alpha) = 0;
    // Recalculates with the λ, hours and days the settings dialog took, the α box as it stands.
    virtual void recalculate() = 0;
    // Marks the α in use: light grey when it is the calculation type's default, red otherwise.
    virtual void markAlpha() = 0;
};

// The settings dialog, as the main window and the application of texts see it.
class SettingsDialog : public forms::Form {
public:
    using Form::Form;

    // Brings tab `tab` (0 savings, 1 λ, 2 α) to the front; its Click runs. The dialog is then
    // open for what that tab holds: its OK takes that (hours and days; λ; α), and of the other
    // boxes only those the user has changed.
    virtual void showTab(int16_t tab) = 0;
    // The texts of the λ box and of the α box, offered: OK takes them only as above.
    virtual void setLambdaText(const QString& text) = 0;
    virtual void setAlphaText(const QString& text) = 0;
    // The dialog's captions and font in the current language, and the length row caption of
    // the main window.
    virtual void Apply_Language_Settings() = 0;
};

// The language chooser Lang.
class LanguageChooser : public forms::Form {
public:
    using Form::Form;

    // The names of the loaded languages, each in its own font, up to the first slot without one.
    virtual void Apply_Language_List() = 0;
    // Shows the tick beside entry `Index`.
    virtual void showTick(int16_t Index) = 0;
    // Shows the close image and OK, as the chooser has them when opened from the menu.
    virtual void showCloseControls() = 0;
};

// The address window Address.
class AddressList : public forms::Form {
public:
    using Form::Form;

    // The heading "Addresses", the list, the close image and OK, as the window has them when
    // opened from the menu.
    virtual void showListControls() = 0;
};

}  // namespace kalvano
