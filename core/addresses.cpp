/*
 * Fills the address list from the program folder's Address*.txt files, and shows the Address
 * window centred as an address chooser with its list, exit picture and OK button visible.
 */
#include "core/addresses.h"

#include "core/about.h"
#include "core/files/address_files.h"
#include "core/window_names.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/text.h"

namespace kalvano {

void Load_Address_Files(Program& program) {
    std::vector<std::string> names;
    // Names go to UTF-8 for the file-side overload, which reads them from program.folder().
    for (const QString& name : program.listProgramFolder(QStringLiteral("Address*.txt")))
        names.push_back(forms::toUtf8(name));
    kalvano::Load_Address_Files(program.data().arrAddress, program.folder(), names);
}

void Show_Address_Form(Program& program) {
    forms::Form& address = program.form(windows::kAddress);
    address.setTag(kNoTimersTag);
    CentreOnScreen(address);
    address.control<forms::Label>(QStringLiteral("Label1")).setCaption(QStringLiteral("Addresses"));
    for (const char* name : {"List1", "imgExit", "OK"})
        address.control<forms::VisualControl>(QString::fromLatin1(name)).setVisible(true);
    address.show();
}

}  // namespace kalvano
