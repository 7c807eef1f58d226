// Changing the language at run time through the chooser: the question when records would be
// lost, the slot taken for a code, the code stored, and the texts of every window.

#include "tests/support/program_fixture.h"

#include "dialogs/lang.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"
#include "totals/total.h"

#include <gtest/gtest.h>

#include <array>

namespace kalvano {
namespace {

using testing::TestProgram;

Lang& openChooser(TestProgram& t) {
    t.morvo().lblMenu[1].userClick();
    return t.program().form<Lang>(windows::kLang);
}

// The shipped folder lists its languages as German 1, English 0, Dutch 2, Russian 3.
constexpr int16_t kEnglish = 0;
constexpr int16_t kRussian = 3;

// The load places OK in the bottom-right corner and the close image in the top-right corner of
// the 5985 x 4515 window.
TEST(LanguageChooser, LoadPlacesOkAndTheCloseImageInTheCorners) {
    TestProgram t;
    t.start();
    const Lang& lang = openChooser(t);
    EXPECT_EQ(lang.width(), 5985.0f);
    EXPECT_EQ(lang.height(), 4515.0f);
    EXPECT_EQ((std::array{lang.OK.left(), lang.OK.top(), lang.OK.width(), lang.OK.height()}),
              (std::array{5080.0f, 4095.0f, 855.0f, 375.0f}));  // 5985 - 855 - 50, 4515 - 420
    EXPECT_EQ((std::array{lang.imgExit.left(), lang.imgExit.top()}), (std::array{5705.0f, 25.0f}));
}

TEST(LanguageChooser, WithoutRecordsTheLanguageChangesAtOnceInEveryWindowAndBack) {
    TestProgram t;
    t.start();
    Morvo& morvo = t.morvo();
    t.program().form(windows::kTotal).show();  // open, under the English titles
    Lang& lang = openChooser(t);
    const int yieldsBefore = t.runtime().yieldCount();

    lang.Label2[kRussian].userClick();

    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_GT(t.runtime().yieldCount(), yieldsBefore);  // the tick is drawn first
    EXPECT_EQ(t.data().intLang, kRussian);
    EXPECT_EQ(t.iniValue("Init", "Language"), "ru");
    // Main window: texts decoded from code page 1251, fonts in the Cyrillic character set.
    EXPECT_EQ(morvo.lblMenu[1].caption(), QStringLiteral("Язык"));
    EXPECT_EQ(morvo.lblMenu[2].caption(), QStringLiteral("Адреса"));
    EXPECT_EQ(morvo.lblMenu[3].caption(), QStringLiteral("Выход"));
    EXPECT_EQ(morvo.Label10.caption(), QStringLiteral("Русский 3.1"));
    EXPECT_EQ(morvo.Label3[0].caption(), QStringLiteral("Теплопроводность"));
    EXPECT_EQ(morvo.Label3[0].font().charset, 204);
    EXPECT_EQ(morvo.lblMenu[1].font().name, QStringLiteral("Arial"));
    // Settings: its texts, and the smaller font of "ru".
    auto& settings = t.program().form<Settings>(windows::kSettings);
    EXPECT_EQ(settings.Command2.caption(), QStringLiteral("Отмена"));
    EXPECT_EQ(settings.Command2.font().size, 9.0f);
    // The chooser stays shown with its tick on the chosen entry and every language listed.
    EXPECT_TRUE(lang.visible());
    for (int16_t i = 0; i <= 19; ++i) EXPECT_EQ(lang.imgCheck[i].visible(), i == kRussian) << i;
    const QString names[] = {QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Nederlands"),
                             QStringLiteral("Русский")};
    for (int16_t i = 0; i <= 3; ++i) {
        EXPECT_TRUE(lang.Label2[i].visible()) << i;
        EXPECT_EQ(lang.Label2[i].caption(), names[i]);
    }
    EXPECT_FALSE(lang.Label2[4].visible());
    // The totals window stays open and shows the new titles at its next activation.
    ASSERT_NE(t.loaded("Total"), nullptr);
    auto& total = t.program().form<Total>(windows::kTotal);
    EXPECT_TRUE(total.visible());
    EXPECT_EQ(total.grdResult.textMatrix(0, 1), QStringLiteral("Product"));
    total.show();
    EXPECT_EQ(t.program().activeForm(), &total);
    EXPECT_EQ(total.grdResult.textMatrix(0, 1), QStringLiteral("Изделие"));
    EXPECT_EQ(total.grdResult.font().charset, 204);

    lang.Label2[kEnglish].userClick();
    EXPECT_EQ(t.data().intLang, kEnglish);
    EXPECT_EQ(t.iniValue("Init", "Language"), "en");
    EXPECT_EQ(morvo.lblMenu[1].caption(), QStringLiteral("Language"));
    EXPECT_EQ(morvo.Label3[0].font().charset, 0);
    EXPECT_EQ(settings.Command2.caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(settings.Command2.font().size, 10.0f);
}

// With records the user is asked first: Yes clears the table and closes the totals window, also
// when the entry is the current language; No hides the chooser and changes nothing.
TEST(LanguageChooser, WithRecordsTheQuestionDecides) {
    struct Case {
        const char* name;
        int16_t entry;
        forms::MsgBoxResult answer;
    };
    const Case cases[] = {
        {"another language, Yes", kRussian, forms::MsgBoxResult::Yes},
        {"the current language, Yes", kEnglish, forms::MsgBoxResult::Yes},
        {"another language, No", kRussian, forms::MsgBoxResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.start();
        Morvo& morvo = t.morvo();
        morvo.cmdAdd.userClick();
        morvo.picTotal.userClick();
        Lang& lang = openChooser(t);
        t.runtime().answer(c.answer);

        lang.Label2[c.entry].userClick();

        ASSERT_EQ(t.runtime().messages().size(), 1u);
        const forms::MessageBoxRequest& box = t.runtime().messages().front();
        EXPECT_EQ(box.text, QStringLiteral("Changing the language will clear saved data,\r\ndo you wish to continue"));
        EXPECT_EQ(box.title, QStringLiteral("Kalvano"));
        EXPECT_EQ(box.buttons, forms::MsgBoxButtons::YesNo);
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Exclamation);
        ASSERT_TRUE(t.data().arrTotal.has_value());

        if (c.answer == forms::MsgBoxResult::No) {
            EXPECT_FALSE(lang.visible());
            EXPECT_EQ(t.data().intLang, kEnglish);
            EXPECT_EQ(t.iniValue("Init", "Language"), std::nullopt);
            EXPECT_EQ(t.data().arrTotal->size(), 3u);
            ASSERT_NE(t.loaded("Total"), nullptr);
            EXPECT_TRUE(t.loaded("Total")->visible());
            EXPECT_TRUE(lang.Label2[3].visible());
            EXPECT_EQ(morvo.lblMenu[1].caption(), QStringLiteral("Language"));
            continue;
        }
        EXPECT_TRUE(lang.visible());
        EXPECT_EQ(t.data().intLang, c.entry);
        EXPECT_EQ(t.data().arrTotal->size(), 2u);  // header and spare
        EXPECT_EQ(t.loaded("Total"), nullptr);
        // The main window hides its ways to the totals at its next activation.
        EXPECT_TRUE(morvo.picTotal.visible());
        lang.OK.userClick();
        t.runtime().runPending();
        EXPECT_EQ(t.program().activeForm(), &morvo);
        EXPECT_FALSE(morvo.picTotal.visible());
        EXPECT_FALSE(morvo.cmdToolBar0[0].visible());
    }
}

// Two files of one code ("language.lru" and "Language.lru"): either entry makes the first slot
// current. The code is stored as the file's name writes it ("DE" from "language.lDE").
TEST(LanguageChooser, TheFirstSlotOfACodeIsTakenAndTheCodeStoredInItsOwnCase) {
    TestProgram t(TestProgram::Folder::Empty);
    t.copyTestData("startup/language.len");
    t.copyTestData("startup/language.lru");
    t.copyTestData("lang/language.lDE");
    t.writeFile("Language.lru", "Kalvano,Arial,204\r\n0,Name=Second-ru\r\n");
    t.setListingOrder({QStringLiteral("language.len"), QStringLiteral("language.lru"), QStringLiteral("language.lDE"),
                       QStringLiteral("Language.lru")});
    t.start();
    Lang& lang = openChooser(t);
    ASSERT_EQ(lang.Label2[3].caption(), QStringLiteral("Second"));

    lang.Label2[3].userClick();
    EXPECT_EQ(t.data().intLang, 1);
    EXPECT_EQ(t.iniValue("Init", "Language"), "ru");
    EXPECT_EQ(t.morvo().Label10.caption(), QStringLiteral("Русский Тест"));
    EXPECT_TRUE(lang.imgCheck[3].visible());

    lang.Label2[2].userClick();
    EXPECT_EQ(t.data().intLang, 2);
    EXPECT_EQ(t.iniValue("Init", "Language"), "DE");
}

// Two files whose codes differ only in letter case ("de", "DE"), or only in their second
// character of two bytes ("é1", "é2"): the code stored for either brings back at the next start
// the very file that was chosen.
TEST(LanguageChooser, TheStoredCodeBringsBackTheChosenFileAtTheNextStart) {
    const std::array<const char*, 2> pairs[] = {
        {"language.lde", "language.lDE"},
        {"language.l\u00e91", "language.l\u00e92"},
    };
    // The program folder: English and the pair, named German-1 and German-2.
    const auto fill = [](TestProgram& t, const std::array<const char*, 2>& files) {
        t.copyTestData("startup/language.len");
        for (size_t i = 0; i < files.size(); ++i)
            t.writeFile(files[i], "Kalvano,Arial,0\r\n0,Name=German-" + std::to_string(i + 1) + "\r\n");
    };
    for (const auto& files : pairs) {
        for (size_t chosen = 0; chosen < files.size(); ++chosen) {
            SCOPED_TRACE(::testing::PrintToString(files[chosen]));
            const QString name = QStringLiteral("German %1").arg(chosen + 1);
            TestProgram t(TestProgram::Folder::Empty);
            fill(t, files);
            t.start();
            Lang& lang = openChooser(t);
            const int16_t entry = lang.Label3[1].caption() == QString::number(chosen + 1) ? 1 : 2;
            lang.Label2[entry].userClick();
            EXPECT_EQ(t.morvo().Label10.caption(), name);

            TestProgram next(TestProgram::Folder::Empty);
            fill(next, files);
            next.writeFile("dravix.ini", t.readFile("dravix.ini"));
            next.start();
            EXPECT_EQ(next.morvo().Label10.caption(), name);
        }
    }
}

}  // namespace
}  // namespace kalvano
