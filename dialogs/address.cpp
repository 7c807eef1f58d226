#include "dialogs/address.h"

#include "base/files/address_files.h"
#include "program/addresses.h"
#include "program/program.h"
#include "program/splash_look.h"
#include "program/window_names.h"

namespace kalvano {

namespace {

// The longest entry the list shows. Address lines are short; every layout of the list measures
// each entry whole, so a far longer one (a file that is not an address file) is cut here.
constexpr qsizetype kLongestEntry = 4096;

QString shownEntry(const std::string& entry) { return forms::toQString(entry).left(kLongestEntry); }

}  // namespace

Address::Address(forms::Application& app) : AddressList(app, windows::kAddress) {
    setSplashLook(*this);
    Label1.move(240, 1740, 5475, 435);
    setHeadingLook(Label1);

    List1.move(240, 2220, 5535, 1620);
    List1.setVisible(false);

    OK.move(4920, 4020, 855, 375);
    OK.setCaption(QStringLiteral("OK"));
    forms::Font okFont;  // MS Sans Serif 8.25 pt
    okFont.bold = true;
    OK.setFont(okFont);
    OK.setVisible(false);
    OK.onClick = [this] { OK_Click(); };

    imgExit.move(5580, 60, 240, 210);
    imgExit.setPicture(forms::Picture::load(QStringLiteral(":/pictures/close.svg")));
    imgExit.setVisible(false);
    imgExit.onClick = [this] { imgExit_Click(); };
}

void Address::Form_Load() {
    Load_Address_Files(program(*this));
    Fill_Address_List();
    setWidth(5985);
    setHeight(4515);
    imgExit.setTop(25);
    imgExit.setLeft(width() - 280);
    OK.setTop(List1.top() + List1.height() + 250);
    OK.setLeft(width() - OK.width() - 50);
}

void Address::Fill_Address_List() {
    List1.clear();
    for (const std::string& entry : kalvano::Fill_Address_List(program(*this).data().arrAddress))
        List1.addItem(shownEntry(entry));
}

void Address::OK_Click() { hide(); }

void Address::imgExit_Click() { hide(); }

void Address::Form_CloseRequest() { hide(); }

void Address::showListControls() {
    Label1.setCaption(QStringLiteral("Addresses"));
    List1.setVisible(true);
    imgExit.setVisible(true);
    OK.setVisible(true);
}

}  // namespace kalvano
