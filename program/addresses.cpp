#include "program/addresses.h"

#include "base/files/address_files.h"
#include "program/about.h"
#include "program/window_interfaces.h"

namespace kalvano {

void Load_Address_Files(Program& program) {
    // The names as the file system gives them, so that each opens whatever its character set.
    kalvano::Load_Address_Files(program.data().arrAddress, program.folder(),
                                program.listProgramFolder(QStringLiteral("Address*.txt")));
}

void Show_Address_Form(Program& program) {
    AddressList& address = program.addressList();
    address.setTag(kNoTimersTag);
    CentreOnScreen(address);
    address.showListControls();
    address.show();
}

}  // namespace kalvano
