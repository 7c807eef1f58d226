// The label menu of the main window: the language chooser and the address list open beside it,
// and the exit label or the window's frame ends the program.

#include "tests/program/program_fixture.h"

#include "dialogs/address.h"
#include "dialogs/lang.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

// Both ways out end the program at once: the splash, the main window and the totals window are
// gone, nothing is asked, nothing is written.
TEST(LabelMenu, ExitLabelAndFrameEndTheProgramWhateverIsOpen) {
    enum class Way { ExitLabel, Frame };
    struct Case {
        const char* name;
        Way way;
        bool totalOpen;
        int menuOpened;  // 0 none, 1 the language chooser, 2 the address list
    };
    const Case cases[] = {
        {"exit label, totals window open", Way::ExitLabel, true, 0},
        {"exit label, totals window never opened", Way::ExitLabel, false, 0},
        {"frame, language chooser open", Way::Frame, false, 1},
        {"frame, address list open", Way::Frame, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.start();
        Morvo& morvo = t.morvo();
        if (c.totalOpen) {
            morvo.cmdAdd.userClick();
            morvo.picTotal.userClick();
            ASSERT_TRUE(t.loaded("Total") && t.loaded("Total")->visible());
        }
        if (c.menuOpened != 0) morvo.lblMenu[c.menuOpened].userClick();
        const std::string settingsBefore = t.readFile("dravix.ini");

        if (c.way == Way::ExitLabel)
            EXPECT_THROW(morvo.lblMenu[3].userClick(), forms::ProgramEnded);
        else
            EXPECT_THROW(morvo.userClose(), forms::ProgramEnded);

        EXPECT_TRUE(t.runtime().programEnded());
        for (const char* gone : {"About", "Morvo", "Total"}) EXPECT_EQ(t.loaded(gone), nullptr) << gone;
        EXPECT_TRUE(t.runtime().messages().empty());
        EXPECT_EQ(t.readFile("dravix.ini"), settingsBefore);
    }
}

TEST(LabelMenu, LanguageAndAddressLabelsOpenTheirWindowsBesideTheMainWindow) {
    TestProgram t;
    t.start();
    Morvo& morvo = t.morvo();
    auto& lang = t.program().form<Lang>(QStringLiteral("Lang"));
    auto& address = t.program().form<Address>(QStringLiteral("Address"));
    EXPECT_FALSE(lang.OK.visible() && lang.imgExit.visible());

    morvo.lblMenu[1].userClick();
    morvo.lblMenu[2].userClick();  // the main window still takes clicks
    morvo.lblMenu[1].userClick();  // and opens the chooser again
    const float screenWidth = 15360, screenHeight = 11520;  // the scripted screen in twips
    for (forms::Form* window : {static_cast<forms::Form*>(&lang), static_cast<forms::Form*>(&address)}) {
        SCOPED_TRACE(window->name().toStdString());
        EXPECT_TRUE(window->visible());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->tag(), QStringLiteral("no timers"));
        EXPECT_EQ(window->left(), (screenWidth - 5985) / 2);
        EXPECT_EQ(window->top(), (screenHeight - 4515) / 2);
    }
    EXPECT_TRUE(lang.OK.visible());
    EXPECT_TRUE(lang.imgExit.visible());
    EXPECT_EQ(address.Label1.caption(), QStringLiteral("Addresses"));
    EXPECT_TRUE(address.List1.visible());
    EXPECT_TRUE(address.OK.visible());
    EXPECT_TRUE(address.imgExit.visible());
    EXPECT_TRUE(t.runtime().modalForms().empty());

    // Both hide rather than unload.
    lang.OK.userClick();
    address.imgExit.userClick();
    EXPECT_FALSE(lang.visible());
    EXPECT_FALSE(address.visible());
    EXPECT_NE(t.loaded("Lang"), nullptr);
    EXPECT_NE(t.loaded("Address"), nullptr);
    EXPECT_TRUE(morvo.visible());
}

}  // namespace
}  // namespace kalvano
