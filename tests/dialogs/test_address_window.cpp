// The address window opened from the menu, over the address files we ship.

#include "tests/support/program_fixture.h"

#include "dialogs/address.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvano {
namespace {

using testing::TestProgram;

std::vector<QString> entries(const forms::ListBox& list) {
    std::vector<QString> all;
    for (int i = 0; i < list.listCount(); ++i) all.push_back(list.list(i));
    return all;
}

// The shipped files show every rule of the list as a user reads it: the head office's block in
// full, the web site of file 1 at the end, the country after line 2 of file 6 only, and no line
// where a field is "-".
TEST(AddressWindow, ShippedAddressesReadAsAList) {
    TestProgram t;
    t.start();
    t.morvo().lblMenu[2].userClick();
    const std::vector<QString> list = entries(t.program().form<Address>(windows::kAddress).List1);
    ASSERT_GE(list.size(), 10u);

    const std::vector<QString> headOffice(list.begin(), list.begin() + 9);
    EXPECT_EQ(headOffice, (std::vector<QString>{
                              QStringLiteral("Kalvano Insulation Software"),
                              QStringLiteral("Head office"),
                              QStringLiteral("Sales and licences"),
                              QStringLiteral("12 Harbour Road, London, E0 1AA, United Kingdom"),
                              QStringLiteral("PO Box 4120, London, E0 9ZZ, United Kingdom"),
                              QStringLiteral("Phone +44 20 7946 0100"),
                              QStringLiteral("Fax +44 20 7946 0101"),
                              QStringLiteral("E-mail office@example.com"),
                              QString(),
                          }));
    EXPECT_EQ(list.back(), QStringLiteral("Website: https://www.example.com/kalvano"));

    const auto has = [&list](const char* entry) {
        return std::find(list.begin(), list.end(), QString::fromUtf8(entry)) != list.end();
    };
    EXPECT_TRUE(has("Sales representative, Canada"));                        // file 6, line 2
    EXPECT_TRUE(has("Sales office North"));                                  // another file's line 2
    EXPECT_TRUE(has("PO Box 77, Leeds, LS0 7TS, United Kingdom"));           // file 3 has no line 4
    EXPECT_TRUE(has("Visits by appointment"));                               // 14, 16, 17 all "-"
    EXPECT_TRUE(has("Unit 5, Clyde Works, Glasgow, G0 2QB, United Kingdom"));  // a quoted comma
    for (const QString& entry : list) EXPECT_FALSE(entry.contains(QStringLiteral("-,"))) << entry.toStdString();
}

TEST(AddressWindow, OpeningItAgainShowsTheSameListWithoutReadingTheFiles) {
    TestProgram t;
    t.start();
    Morvo& morvo = t.morvo();
    auto& address = t.program().form<Address>(windows::kAddress);
    morvo.lblMenu[2].userClick();
    const std::vector<QString> first = entries(address.List1);

    t.writeFile("Address1.txt", "0,1\r\n1,Changed while the program runs\r\n");
    address.OK.userClick();
    morvo.lblMenu[2].userClick();
    EXPECT_TRUE(address.visible());
    EXPECT_EQ(entries(address.List1), first);
}

// Twenty files through the folder listing the program really gets (which lists Address10.txt
// before Address2.txt here): each is read, and the list shows the twenty blocks in number order.
TEST(AddressWindow, TwentyFilesGiveTwentyBlocksInNumberOrder) {
    TestProgram t(TestProgram::Folder::Empty);
    t.copyTestData("startup/language.len");
    for (int n = 1; n <= 20; ++n)
        t.writeFile("Address" + std::to_string(n) + ".txt", "0,x\r\n1,Block " + std::to_string(n) + "\r\n");
    t.start();
    t.morvo().lblMenu[2].userClick();

    std::vector<QString> firstLines;
    for (const QString& entry : entries(t.program().form<Address>(windows::kAddress).List1))
        if (entry.startsWith(QStringLiteral("Block "))) firstLines.push_back(entry);
    std::vector<QString> expected;
    for (int n = 1; n <= 20; ++n) expected.push_back(QStringLiteral("Block %1").arg(n));
    EXPECT_EQ(firstLines, expected);
}

// A field far longer than any address line is shown cut, so that laying out the list stays
// quick; the table keeps what was read.
TEST(AddressWindow, AnOverlongEntryIsShownCut) {
    const struct {
        const char* name;
        std::string field;
        QString shown;
    } cases[] = {
        {"within the bound", std::string(4096, 'A'), QString(4096, QLatin1Char('A'))},
        {"far beyond it", std::string(100000, 'A'), QString(4096, QLatin1Char('A'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t(TestProgram::Folder::Empty);
        t.copyTestData("startup/language.len");
        t.writeFile("Address1.txt", "0,x\r\n1," + c.field + "\r\n");
        t.start();
        t.morvo().lblMenu[2].userClick();
        EXPECT_EQ(t.program().form<Address>(windows::kAddress).List1.list(0), c.shown);
    }
}

}  // namespace
}  // namespace kalvano
