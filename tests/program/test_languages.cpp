// The choice of the language at start-up, and what the program does without one.

#include "tests/support/program_fixture.h"

#include "base/files/language_files.h"
#include "dialogs/lang.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

TEST(LanguageStart, WithoutAnyLanguageFileTheProgramSaysSoAndEnds) {
    TestProgram t(TestProgram::Folder::Empty);
    EXPECT_FALSE(t.runMain());
    EXPECT_TRUE(t.runtime().programEnded());
    ASSERT_EQ(t.runtime().messages().size(), 1u);
    const forms::MessageBoxRequest& box = t.runtime().messages().back();
    EXPECT_EQ(box.title, QStringLiteral("Quitting program"));
    EXPECT_EQ(box.text, forms::toQString(NoLanguageMessageText()));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("No language available: \r")));
    EXPECT_EQ(box.icon, forms::MsgBoxIcon::Information);
    EXPECT_EQ(box.buttons, forms::MsgBoxButtons::Ok);
    ASSERT_NE(t.loaded("Morvo"), nullptr);
    EXPECT_FALSE(t.loaded("Morvo")->visible());
}

TEST(LanguageStart, AnUnknownLanguageFallsBackToEnglishAndTicksItInTheChooser) {
    TestProgram t(TestProgram::Folder::Empty);
    t.copyTestData("startup/language.len");
    t.writeFile("dravix.ini", "[Init]\r\nLanguage=de\r\n");
    t.start();
    EXPECT_EQ(t.data().intLang, 0);
    auto& lang = t.program().form<Lang>(windows::kLang);
    EXPECT_TRUE(lang.imgCheck[0].visible());
    EXPECT_FALSE(lang.imgCheck[1].visible());
    EXPECT_EQ(t.morvo().lblMenu[3].caption(), QStringLiteral("Exit"));
    EXPECT_TRUE(t.runtime().messages().empty());
}

// The configured code matches a file's code without regard to case; the λ 0.034 button belongs
// to the code "de" written exactly so in the file's name.
TEST(LanguageStart, ConfiguredCodeMatchesWithoutCaseButOnlyDeShowsTheLambda034Button) {
    struct Case {
        const char* file;
        const char* configured;
        bool lambda034;
    };
    for (const Case& c : {Case{"language.lde", "DE", true}, Case{"language.lDE", "de", false}}) {
        SCOPED_TRACE(c.file);
        TestProgram t(TestProgram::Folder::Empty);
        t.copyTestData("startup/language.len");
        t.copyTestData("lang/language.lDE", c.file);
        t.writeFile("dravix.ini", std::string("[Init]\r\nLanguage=") + c.configured + "\r\n");
        t.start();
        ASSERT_NE(t.data().intLang, 0);
        EXPECT_EQ(t.data().arrLangCode[static_cast<size_t>(t.data().intLang)], std::string(c.file).substr(10));
        EXPECT_EQ(t.morvo().Label1[0].caption(), QStringLiteral("Mediumtemperatur"));
        EXPECT_EQ(t.morvo().cmdToolBar4[2].visible(), c.lambda034);
        EXPECT_FALSE(t.program().form<Lang>(windows::kLang).imgCheck[0].visible());
    }
}

TEST(LanguageStart, AListedFileThatCannotBeOpenedIsReportedAndTheStartGoesOn) {
    TestProgram t(TestProgram::Folder::Empty);
    t.copyTestData("startup/language.len");
    t.setListingOrder({QStringLiteral("language.lxx"), QStringLiteral("language.len")});
    t.start();
    ASSERT_EQ(t.runtime().messages().size(), 1u);
    const forms::MessageBoxRequest& box = t.runtime().messages().front();
    EXPECT_EQ(box.text, QStringLiteral("Unable to find Language file"));
    EXPECT_EQ(box.title, QStringLiteral("Kalvano"));
    EXPECT_EQ(box.icon, forms::MsgBoxIcon::None);
    EXPECT_TRUE(t.morvo().visible());
    // The slot keeps its code: the chooser lists it, without a name.
    EXPECT_EQ(t.data().arrLangCode[1], "xx");
}

// A language file is "language.l" and two characters whose code the settings file can keep: an
// editor's backup, a name of other length and a code holding a line end or blanks at its edge
// (which the chooser would store broken, or which would not read back) are never offered.
TEST(LanguageStart, OnlyFilesWhoseCodeCanBeKeptAreOffered) {
    const char* strays[] = {"language.lde.bak", "language.l",   "language.lxyz", "language.l\n\n",
                            "language.l\r\n",  "language.ld\r", "language.l d",  "language.ld ",
                            "language.l\td",    "language.ld\t"};
    for (const char* stray : strays) {
        SCOPED_TRACE(::testing::PrintToString(stray));
        TestProgram t(TestProgram::Folder::Empty);
        t.copyTestData("startup/language.len");
        t.copyTestData("lang/language.lDE", "language.lde");
        t.writeFile(stray, "Kalvano,Arial,0\r\n0,Name=Stray-1\r\n");
        t.start();
        EXPECT_TRUE(t.runtime().messages().empty());
        const Lang& lang = t.program().form<Lang>(windows::kLang);
        QStringList listed;
        for (auto [i, entry] : lang.Label2)
            if (entry.visible()) listed.append(entry.caption());
        EXPECT_EQ(listed.join(u',').toStdString(), "English,Deutsch");
        EXPECT_FALSE(t.data().arrLangCode[2].has_value());
    }
}

}  // namespace
}  // namespace kalvano
