#pragma once
// Our forms runtime on Qt Widgets: windows, controls, events, twips geometry, message boxes,
// yield, the end of the program, timers, the screen and fonts.
//
// A window derives from Form, declares its controls as members and wires their handlers. What
// other windows may ask of it is a small interface of its own, which it carries out on its
// controls, so that no other window names them:
//
//     class SettingsDialog : public forms::Form {      // what the other windows see
//     public:
//         using Form::Form;
//         virtual void setLambdaText(const QString& text) = 0;
//     };
//
//     class Settings : public SettingsDialog {
//     public:
//         explicit Settings(forms::Application& app) : SettingsDialog(app, windows::kSettings) {
//             setCaption("Settings");
//             setClientSize(5100, 2775);
//             Command1.move(1320, 2340, 1155, 375);
//             Command1.onClick = [this] { Command1_Click(); };
//             Text1.move(4140, 780, 555, 285);
//             Text2.wire([this](forms::TextBox& box, int16_t i) {   // a control array
//                 box.onChange = [this, i] { Text2_Change(i); };
//             });
//         }
//         void Form_Load() override { SSTab1.setTab(0); }   // runs on the first touch
//         void setLambdaText(const QString& text) override { Text1.setText(text); }
//
//         forms::TabControl SSTab1{*this, "SSTab1", -1, 3};
//         forms::TextBox Text1{SSTab1.page(1), "Text1"};
//         forms::ControlArray<forms::TextBox> Text2{SSTab1.page(0), "Text2", 0, 1};
//         forms::CommandButton Command1{*this, "Command1"};
//
//     private:
//         void Command1_Click() { unload(); }   // safe: destroyed after the handler returns
//         void Text2_Change(int16_t Index) {}
//     };
//
//     app.registerForm<Settings>(windows::kSettings);
//     // Another window reaches it through the interface, by a name kept in one constant; the
//     // first touch constructs it and runs Form_Load before the call goes on. A renamed
//     // control fails to compile in the one window that owns it:
//     SettingsDialog& settings = app.form<SettingsDialog>(windows::kSettings);
//     settings.setLambdaText("0.038");
//     settings.showModal(&app.form(windows::kMorvo));
//
// The program object is built with a Runtime: QtRuntime in the program, ScriptedRuntime in tests.
// The program's main enters the windows as a window event, so that windows unloaded on the way
// are destroyed only once no handler runs:
//
//     QApplication qapp(argc, argv);
//     forms::prepareApplication(qapp);          // setlocale(LC_NUMERIC, "C"), one style
//     forms::QtRuntime runtime;                 // the program folder is the executable's
//     forms::Application app(runtime, "Kalvano");
//     app.dispatch([&] { Main(app); });
//     return qapp.exec();
//
// Rules worth knowing:
// - Handlers raised by code (a Text write, ListIndex, Tab) run inside the statement; no event is
//   raised while a window is being constructed (its design data), from Form_Load on they are.
// - Show raises Form_Resize the first time, then Form_Activate. When the active window hides
//   or unloads, the window active before it is activated by a window event of its own, which
//   runs at the next turn of the event loop (in tests: at yield() or runPending()).
// - User input (the user...() methods, and the Qt widgets through them) reaches a control only
//   while its window is shown, no other window is modal, and the control is visible and enabled.
// - Hold no reference to a window across its Unload: touch it again by name.

#include "forms/appearance.h"
#include "forms/application.h"
#include "forms/control.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/picture.h"
#include "forms/qt_runtime.h"
#include "forms/runtime.h"
#include "forms/scripted_runtime.h"
#include "forms/startup.h"
#include "forms/text.h"
