#pragma once
// What the program and the widget tests do right after creating the QApplication.

class QApplication;

namespace kalvano::forms {

// Numbers in the C library read and write "." again (Qt sets the user's locale on start), and
// every window draws with the same style on every desktop.
void prepareApplication(QApplication& app);

}  // namespace kalvano::forms
