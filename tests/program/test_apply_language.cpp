// The texts and fonts of the current language on the windows.

#include "tests/support/program_fixture.h"

#include "dialogs/lang.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"
#include "program/apply_language.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

// English (Arial), a file without a name (slot 1) and Russian in code page 1251 with a font that
// is not installed (slot 2).
void useThreeLanguages(TestProgram& t, const char* configured) {
    for (const char* file : {"startup/language.len", "startup/language.lnl", "startup/language.lru"})
        t.copyTestData(file);
    t.writeFile("dravix.ini", std::string("[Init]\r\nLanguage=") + configured + "\r\n");
}

TEST(ApplyLanguage, TheChooserListsEachLanguageSplitAtItsFirstDashInItsOwnFont) {
    TestProgram t(TestProgram::Folder::Empty);
    useThreeLanguages(t, "en");
    t.start();
    auto& lang = t.program().form<Lang>(windows::kLang);

    EXPECT_EQ(lang.Label2[0].caption(), QStringLiteral("English"));
    EXPECT_EQ(lang.Label3[0].caption(), QStringLiteral("Test"));
    // A language without a name: its name is hidden, its empty second part shown.
    EXPECT_FALSE(lang.Label2[1].visible());
    EXPECT_TRUE(lang.Label3[1].visible());
    EXPECT_EQ(lang.Label3[1].caption(), QString());
    // Decoded from code page 1251; another slot's font is not tested against the installed ones.
    EXPECT_TRUE(lang.Label2[2].visible());
    EXPECT_EQ(lang.Label2[2].caption(), QStringLiteral("Русский"));
    EXPECT_EQ(lang.Label3[2].caption(), QStringLiteral("Тест"));
    EXPECT_EQ(lang.Label2[2].font().name, QStringLiteral("Arial Cyr"));
    EXPECT_EQ(lang.Label2[2].font().charset, 204);
    EXPECT_EQ(lang.Label2[2].font().size, 9.0f);
    // After the last language nothing is touched.
    EXPECT_FALSE(lang.Label2[3].visible());
    EXPECT_FALSE(lang.Label3[3].visible());

    EXPECT_EQ(t.morvo().Label10.caption(), QStringLiteral("English Test"));
}

// The font test compares names exactly: a font installed under the name in other letters is
// another font.
TEST(ApplyLanguage, TheLanguagesFontMustBeInstalledUnderExactlyItsName) {
    const struct {
        QStringList screenFonts;
        const char* font;  // of the Russian slot after the start
    } cases[] = {
        {{"Arial", "Arial Cyr"}, "Arial Cyr"},
        {{"Arial", "ARIAL CYR"}, "Arial"},
        {{"Arial", "Arial Cyr "}, "Arial"},
    };
    for (const auto& c : cases) {
        TestProgram t(TestProgram::Folder::Empty);
        useThreeLanguages(t, "ru");
        t.setScreenFonts(c.screenFonts);
        t.start();
        ASSERT_EQ(t.data().intLang, 2);
        EXPECT_EQ(t.data().arrLangFont[2], c.font) << c.screenFonts.join(", ").toStdString();
        EXPECT_EQ(t.morvo().Label3[0].font().name, QString::fromUtf8(c.font));
    }
}

TEST(ApplyLanguage, AFontThatIsNotInstalledBecomesArialInTheLanguagesCharacterSet) {
    TestProgram t(TestProgram::Folder::Empty);
    useThreeLanguages(t, "ru");
    t.start();
    ASSERT_EQ(t.data().intLang, 2);
    EXPECT_EQ(t.data().arrLangFont[2], "Arial");

    Morvo& morvo = t.morvo();
    forms::Font expected;
    expected.name = QStringLiteral("Arial");
    expected.size = 9;
    expected.charset = 204;
    EXPECT_EQ(morvo.Label3[0].font(), expected);
    EXPECT_EQ(morvo.Label3[0].caption(), QStringLiteral("Лямбда"));
    EXPECT_EQ(morvo.Label10.caption(), QStringLiteral("Русский Тест"));
    expected.size = 10;
    EXPECT_EQ(morvo.Label10.font(), expected);  // no longer bold as designed
    expected.size = 8;
    EXPECT_EQ(morvo.LblTooltip.font(), expected);
    // "ru" takes the smaller font in the settings dialog; the chooser entry follows the test.
    expected.size = 9;
    EXPECT_EQ(t.program().form<Settings>(windows::kSettings).Command1.font(), expected);
    EXPECT_EQ(t.program().form<Lang>(windows::kLang).Label2[2].font().name, QStringLiteral("Arial"));
}

TEST(ApplyLanguage, SummaryLineHasASecondBlankBeforeTheDaysAndTheLength) {
    TestProgram t(TestProgram::Folder::Empty);
    useThreeLanguages(t, "en");
    t.start();
    Apply_Language(t.program());
    EXPECT_EQ(t.morvo().Label6.caption(), QStringLiteral("Savings (Hours: 24, Days:  30, Length:  1)"));
}

TEST(ApplyLanguage, FollowsTheTypeTheModeAndDropsTheTotalsRecords) {
    TestProgram t(TestProgram::Folder::Empty);
    useThreeLanguages(t, "en");
    t.start();
    ModuleData& data = t.data();
    data.arrTotal = std::vector<std::string>{"~h", "\tkept", ""};
    data.intCalcType = 3;
    data.arrToolbarSel[2] = 1;
    Apply_Language(t.program());

    Morvo& morvo = t.morvo();
    EXPECT_EQ(morvo.Label0.caption(), QStringLiteral("Flat sheet"));
    EXPECT_EQ(morvo.Label9[3].caption(), QStringLiteral("W/m2"));
    EXPECT_TRUE(morvo.Label1[2].font().bold);
    EXPECT_FALSE(morvo.Label1[0].font().bold);
    ASSERT_TRUE(data.arrTotal.has_value());
    ASSERT_EQ(data.arrTotal->size(), 2u);
    EXPECT_TRUE(data.arrTotal->at(0).starts_with("~Product~"));
    EXPECT_EQ(data.arrTotal->at(1), "");
}

TEST(ApplyLanguage, SettingsDialogGetsItsCaptionsButKeepsItsOwnTitle) {
    TestProgram t(TestProgram::Folder::Empty);
    useThreeLanguages(t, "en");
    t.start();
    auto& settings = t.program().form<Settings>(windows::kSettings);
    EXPECT_EQ(settings.caption(), QStringLiteral("Settings"));
    EXPECT_EQ(settings.SSTab1.tabCaption(0), QStringLiteral("Savings"));
    EXPECT_EQ(settings.SSTab1.tabCaption(1), QStringLiteral("Lambda 40"));
    EXPECT_EQ(settings.SSTab1.tabCaption(2), QStringLiteral("Alpha"));
    EXPECT_EQ(settings.Label6[1].caption(), QStringLiteral("Days per year"));
    EXPECT_EQ(settings.Label1[0].caption(), QStringLiteral("New Lambda Value:"));  // fixed, in every language
    EXPECT_EQ(settings.Command2.caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(settings.Command2.font().size, 10.0f);
    EXPECT_EQ(t.morvo().Label1[5].caption(), QStringLiteral("Length"));
}

}  // namespace
}  // namespace kalvano
