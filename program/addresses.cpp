#include "program/addresses.h"

#include "base/files/address_files.h"
#include "forms/text.h"
#include "program/about.h"
#include "program/window_interfaces.h"

namespace kalvano {

void Load_Address_Files(Program& program) {
    std::vector<std::string> names;
    for (const QString& name : program.listProgramFolder(QStringLiteral("Address*.txt")))
        names.push_back(forms::toUtf8(name));
    kalvano::Load_Address_Files(program.data().arrAddress, program.folder(), names);
}

void Show_Address_Form(Program& program) {
    AddressList& address = program.addressList();
    address.setTag(kNoTimersTag);
    CentreOnScreen(address);
    address.showListControls();
    address.show();
}

}  // namespace kalvano
