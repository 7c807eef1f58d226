// The start of the program as the user sees it: the splash, then the main window at the third
// tick of the splash timer.

#include "tests/support/program_fixture.h"

#include "dialogs/address.h"
#include "mainwindow/morvo.h"
#include "program/about.h"
#include "program/startup.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

TEST(VersionCaption, ShowsTheRevisionOnlyWhenNotZero) {
    EXPECT_EQ(VersionCaption(), QStringLiteral("Kalvano 3.1"));
    EXPECT_EQ(VersionCaption(3, 1, 2), QStringLiteral("Kalvano 3.1.2"));
}

TEST(Startup, SplashIsCentredWithTheVersionAndTheMainWindowLoadedHidden) {
    TestProgram t;
    ASSERT_TRUE(t.runMain());
    About& about = t.about();
    EXPECT_TRUE(about.visible());
    EXPECT_EQ(about.Label1.caption(), QStringLiteral("Kalvano 3.1"));
    EXPECT_TRUE(about.caption().isEmpty());
    EXPECT_EQ(about.width(), 5985.0f);
    EXPECT_EQ(about.height(), 4515.0f);
    // The scripted screen is 1024 x 768 pixels of 15 twips.
    EXPECT_EQ(about.left(), (15360.0f - 5985.0f) / 2);
    EXPECT_EQ(about.top(), (11520.0f - 4515.0f) / 2);
    EXPECT_EQ(about.tag(), QStringLiteral("timers"));
    EXPECT_TRUE(about.Timer1.isRunning());
    EXPECT_EQ(t.runtime().yieldCount(), 1);  // the splash paints before the main window loads

    ASSERT_NE(t.loaded("Morvo"), nullptr);
    EXPECT_FALSE(t.loaded("Morvo")->visible());
    EXPECT_EQ(t.loaded("Address"), nullptr);
}

TEST(Startup, MainWindowAppearsAtTheThirdTickAndTheSplashGoesInTheSameTick) {
    TestProgram t;
    ASSERT_TRUE(t.runMain());
    About& about = t.about();
    forms::Form& morvo = *t.loaded("Morvo");

    t.tickSplash();
    // The first tick loads the address window, hidden.
    ASSERT_NE(t.loaded("Address"), nullptr);
    EXPECT_FALSE(t.loaded("Address")->visible());
    EXPECT_FALSE(morvo.visible());
    t.tickSplash();
    EXPECT_FALSE(morvo.visible());
    EXPECT_TRUE(about.visible());

    t.tickSplash();
    EXPECT_TRUE(morvo.visible());
    EXPECT_FALSE(about.visible());
    EXPECT_FALSE(about.Timer1.isRunning());
    t.runtime().tickAll();  // no further tick of the splash follows
    EXPECT_EQ(about.intTicks, 3);

    for (const char* name : {"About", "Lang", "Address", "Settings"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(t.loaded(name), nullptr);
        EXPECT_FALSE(t.loaded(name)->visible());
    }
    EXPECT_EQ(t.loaded("Total"), nullptr);
}

TEST(Startup, AWindowOpenedFromTheMenuStopsTheHandOver) {
    TestProgram t;
    ASSERT_TRUE(t.runMain());
    t.program().form(windows::kLang).setTag(QStringLiteral("no timers"));
    t.tickSplash();
    EXPECT_FALSE(t.about().Timer1.isRunning());
    EXPECT_EQ(t.about().intTicks, 0);
    EXPECT_FALSE(t.loaded("Morvo")->visible());
}

// A message box raised while the main window loads runs its own event loop, in which the splash
// timer goes on ticking; the main window shows at the first tick after its load has ended.
TEST(Startup, TicksDuringTheMainWindowsLoadWaitForItsEnd) {
    TestProgram t(TestProgram::Folder::Empty);
    t.copyTestData("startup/language.len");
    t.setListingOrder({QStringLiteral("language.lxx"), QStringLiteral("language.len")});  // one cannot be opened
    bool shownWhileLoading = false;
    t.runtime().whileMessageShows([&](const forms::MessageBoxRequest&) {
        for (int i = 0; i < 5; ++i) t.tickSplash();
        shownWhileLoading = t.loaded("Morvo")->visible();
    });
    ASSERT_TRUE(t.runMain());
    ASSERT_EQ(t.runtime().messages().size(), 1u);
    EXPECT_FALSE(shownWhileLoading);
    EXPECT_FALSE(t.loaded("Morvo")->visible());
    EXPECT_TRUE(t.about().visible());

    t.tickSplash();
    EXPECT_TRUE(t.loaded("Morvo")->visible());
    EXPECT_FALSE(t.about().visible());
    EXPECT_FALSE(t.about().Timer1.isRunning());
}

// Closing the splash through the window system (Alt+F4) does not stop the hand-over.
TEST(Startup, ClosingTheSplashByItsFrameLeavesTheHandOverToTheTimer) {
    TestProgram t;
    ASSERT_TRUE(t.runMain());
    About& about = t.about();
    about.window()->close();  // the close event the window system sends
    ASSERT_NE(t.loaded("About"), nullptr);
    EXPECT_TRUE(about.visible());
    EXPECT_TRUE(about.Timer1.isRunning());
    for (int i = 0; i < 3; ++i) t.tickSplash();
    EXPECT_TRUE(t.loaded("Morvo")->visible());
    EXPECT_FALSE(about.visible());
}

TEST(Startup, AddressFilesAreReadBySplashAndAgainByTheAddressWindow) {
    TestProgram t(TestProgram::Folder::Empty);
    t.copyTestData("startup/language.len");
    t.writeFile("Address1.txt", "0,x\r\n1,First name\r\n");
    ASSERT_TRUE(t.runMain());
    EXPECT_EQ(t.data().arrAddress[1][1], "First name");

    // A file changed before the first tick is read afresh when the address window loads.
    t.writeFile("Address1.txt", "0,x\r\n1,Second name\r\n");
    t.tickSplash();
    auto& address = t.program().form<Address>(windows::kAddress);
    ASSERT_GE(address.List1.listCount(), 1);
    EXPECT_EQ(address.List1.list(0), QStringLiteral("Second name"));
    EXPECT_EQ(address.List1.list(address.List1.listCount() - 1), QStringLiteral("Website: "));
    EXPECT_EQ(address.OK.left(), 5080.0f);
    EXPECT_EQ(address.OK.top(), 4090.0f);
    EXPECT_EQ(address.imgExit.left(), 5985.0f - 280.0f);
    EXPECT_EQ(address.imgExit.top(), 25.0f);
}

TEST(Startup, SettingsFileHoldsTheDewPointStartWhateverItHeldBefore) {
    TestProgram t;
    t.writeFile("dravix.ini", "[Init]\r\nA1=3\r\nA4=22\r\nLanguage=en\r\n");
    t.start();
    // The numbers are written with the blank of a number that is not negative.
    const std::string ini = t.readFile("dravix.ini");
    EXPECT_NE(ini.find("A1= 17\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("A4= 9\r\n"), std::string::npos) << ini;
    EXPECT_EQ(t.iniValue("Init", "Language"), "en");

    TestProgram fresh;  // no settings file at all: the start creates it
    fresh.start();
    EXPECT_EQ(fresh.iniValue("Init", "A1"), "17");
    EXPECT_EQ(fresh.iniValue("Init", "A4"), "9");
}

}  // namespace
}  // namespace kalvano
