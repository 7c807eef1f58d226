// The label menu of the main window: the language chooser and the address list open beside it,
// and the exit label or the window's frame ends the program.

#include "tests/support/program_fixture.h"

#include "dialogs/address.h"
#include "dialogs/lang.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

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
        if (c.menuOpened != 0) morvo.lblMenu[static_cast<int16_t>(c.menuOpened)].userClick();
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
    auto& lang = t.program().form<Lang>(windows::kLang);
    auto& address = t.program().form<Address>(windows::kAddress);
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

// Closing the chooser or the address list through the window system (Alt+F4, the title bar's
// close box) hides it like its OK button: it stays loaded with its entries, and opening it again
// shows them, without reading any file again.
TEST(LabelMenu, LanguageAndAddressWindowsClosedByTheWindowSystemKeepTheirEntries) {
    const auto languages = [](forms::Form& window) {
        std::vector<QString> shown;
        for (auto [i, entry] : dynamic_cast<Lang&>(window).Label2)
            if (entry.visible()) shown.push_back(entry.caption());
        return shown;
    };
    const auto addresses = [](forms::Form& window) {
        const forms::ListBox& list = dynamic_cast<Address&>(window).List1;
        std::vector<QString> shown;
        for (int i = 0; i < list.listCount(); ++i) shown.push_back(list.list(i));
        return shown;
    };
    struct Case {
        const char* name;
        int16_t menu;
        std::function<std::vector<QString>(forms::Form&)> entries;
        std::vector<QString> firstEntries;
    };
    const Case cases[] = {
        {"Lang", 1, languages,
         {QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Nederlands"), QStringLiteral("Русский")}},
        {"Address", 2, addresses, {QStringLiteral("Kalvano Insulation Software"), QStringLiteral("Head office")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.start();
        Morvo& morvo = t.morvo();
        morvo.lblMenu[c.menu].userClick();
        forms::Form* window = t.loaded(QString::fromLatin1(c.name));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->visible());
        const std::vector<QString> before = c.entries(*window);
        ASSERT_GE(before.size(), c.firstEntries.size());
        EXPECT_TRUE(std::equal(c.firstEntries.begin(), c.firstEntries.end(), before.begin()));

        window->window()->close();  // the close event the window system sends
        EXPECT_FALSE(window->visible());
        EXPECT_EQ(t.loaded(QString::fromLatin1(c.name)), window);
        EXPECT_EQ(c.entries(*window), before);

        t.writeFile("Address1.txt", "0,x\r\n1,Changed while the program runs\r\n");
        t.writeFile("language.lnl", "Kalvano,Arial,0\r\n0,Name=Changed\r\n");
        morvo.lblMenu[c.menu].userClick();
        EXPECT_TRUE(window->visible());
        EXPECT_EQ(t.loaded(QString::fromLatin1(c.name)), window);
        EXPECT_EQ(c.entries(*window), before);
    }
}

}  // namespace
}  // namespace kalvano
