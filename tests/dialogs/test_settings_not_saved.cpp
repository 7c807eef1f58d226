// Settings the user chose where dravix.ini cannot keep them: they stay in force for the whole
// run, the first write that fails is told once, and the start's own writes stay silent.

#include "tests/support/file_lock_holder.h"
#include "tests/support/program_fixture.h"
#include "tests/support/settings_fixture.h"
#include "tests/support/unwritable.h"

#include "base/files/language_files.h"
#include "dialogs/lang.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace kalvano {
namespace {

namespace fs = std::filesystem;
using testing::openSettings;
using testing::TestProgram;

// What keeps dravix.ini from taking the user's settings, set up before the start. The objects
// that hold it back live until the end of the test.
enum class Keeper { ReadOnlyFile, ReadOnlyFolder, Locked, InPlaceDays, InPlaceHours, TooLarge };

struct Holding {
    std::unique_ptr<testing::Unwritable> unwritable;
    std::unique_ptr<testing::FileLockHolder> lock;
};

// The period at the start of a file of some 5 KB with a second name, so that it is written where
// it stands: a value no longer than the one it replaces fits in the first block; a longer one
// moves every byte after it and cannot be written so.
void putLinkedFile(TestProgram& t, const char* period) {
    t.writeFile("dravix.ini", std::string(period) + ";" + std::string(5200, 'x') + "\r\n");
    fs::create_hard_link(t.folder() / "dravix.ini", t.folder() / "dravix-copy.ini");
}

Holding holdBack(TestProgram& t, Keeper keeper) {
    Holding holding;
    const fs::path ini = t.folder() / "dravix.ini";
    switch (keeper) {
    case Keeper::ReadOnlyFile:
        t.writeFile("dravix.ini", "[Setting]\r\nHr_Day= 24\r\n");
        holding.unwritable = std::make_unique<testing::Unwritable>(ini);
        break;
    case Keeper::ReadOnlyFolder: holding.unwritable = std::make_unique<testing::Unwritable>(t.folder()); break;
    case Keeper::Locked:
        t.writeFile("dravix.ini", "[Setting]\r\nHr_Day= 24\r\n");
        holding.lock = std::make_unique<testing::FileLockHolder>(ini);
        EXPECT_TRUE(holding.lock->locked());
        t.program().setSettingsLockLimit(std::chrono::milliseconds(20));
        break;
    case Keeper::InPlaceDays: putLinkedFile(t, "[Setting]\r\nHr_Day= 24\r\nDays= 30\r\n"); break;
    case Keeper::InPlaceHours: putLinkedFile(t, "[Setting]\r\nHr_Day= 8\r\nDays= 2000\r\n"); break;
    case Keeper::TooLarge:
        // As large as the program reads: the start's A1 and A4 and the user's period would make
        // it larger.
        t.writeFile("dravix.ini", "[Init]\r\nLanguage=en\r\n;");
        fs::resize_file(ini, kLargestReadFile);
        break;
    }
    if (holding.unwritable && !holding.unwritable->made()) ADD_FAILURE() << "cannot make it unwritable here";
    return holding;
}

// A value of dravix.ini; "(absent)" without it.
std::string stored(const TestProgram& t, const char* section, const char* key) {
    return t.iniValue(section, key).value_or("(absent)");
}

QString notSavedMessage(const TestProgram& t, const char* reason) {
    return QStringLiteral("The settings could not be saved in %1: %2 What you set is used until the program ends.")
        .arg(QString::fromStdString((t.folder() / "dravix.ini").string()), QString::fromUtf8(reason));
}

// Hours 12 and days 200 → OK: said once; they stay in force through the λ dialog's OK and a
// later opening, whose new hours are not told again. Each key is stored on its own: where one of
// the two cannot be, that is said.
TEST(SettingsNotSaved, ThePeriodStaysInForceAndTheFailureIsToldOnce) {
    const char* inPlace =
        "it must be changed where it stands (it has other names, or its folder does not allow new files), and this "
        "change cannot be made there safely.";
    struct Case {
        Keeper keeper;
        const char* reason;
        const char* hoursInFile;  // Hr_Day and Days in the file after the OK
        const char* daysInFile;
    };
    const Case cases[] = {
        {Keeper::ReadOnlyFile, "the file is read-only.", "24", "(absent)"},
        {Keeper::ReadOnlyFolder, "its folder does not allow new files.", "(absent)", "(absent)"},
        {Keeper::Locked, "another program holds it locked.", "24", "(absent)"},
        {Keeper::InPlaceDays, inPlace, "12", "30"},
        {Keeper::InPlaceHours, inPlace, "8", "200"},
        {Keeper::TooLarge, "it would be larger than 1 MiB, the most the program reads.", "(absent)", "(absent)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TestProgram t;
        const Holding holding = holdBack(t, c.keeper);
        t.start();
        EXPECT_TRUE(t.runtime().messages().empty()) << "the start's own writes are silent";
        Morvo& m = t.morvo();

        openSettings(t, [](Settings& s) {
            s.Text2[0].userReplace(QStringLiteral("12"));
            s.Text2[1].userReplace(QStringLiteral("200"));
            s.Command1.userClick();
        }, 0);
        ASSERT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.runtime().messages()[0].text, notSavedMessage(t, c.reason));
        EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("Kalvano"));
        EXPECT_FALSE(t.program().isLoaded(windows::kSettings));
        const QString period = QStringLiteral("Savings (Hours per day: 12, Days:  200, Length:  1)");
        EXPECT_EQ(m.Label6.caption(), period);
        EXPECT_EQ(stored(t, "Setting", "Hr_Day"), c.hoursInFile);
        EXPECT_EQ(stored(t, "Setting", "Days"), c.daysInFile);

        // The λ dialog shows the period in force and its OK keeps it.
        QString shown;
        openSettings(t, [&shown](Settings& s) {
            shown = s.Text2[0].text() + QLatin1Char('/') + s.Text2[1].text();
            s.Command1.userClick();
        }, 1);
        EXPECT_EQ(shown, QStringLiteral("12/200"));
        EXPECT_EQ(t.data().intHrDay, 12);
        EXPECT_EQ(t.data().intDays, 200);
        EXPECT_EQ(m.Label6.caption(), period);

        // A later failure of the run is silent.
        openSettings(t, [](Settings& s) {
            s.Text2[0].userReplace(QStringLiteral("10"));
            s.Command1.userClick();
        }, 0);
        EXPECT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.data().intHrDay, 10);
    }
}

// A language chosen where the file cannot keep it is told as well, once for the run; the
// settings dialog's failure after it says nothing more.
TEST(SettingsNotSaved, AChosenLanguageIsToldOnceForTheRun) {
    TestProgram t;
    t.writeFile("dravix.ini", "[Init]\r\nLanguage=en\r\n");
    const testing::Unwritable unwritable(t.folder() / "dravix.ini");
    ASSERT_TRUE(unwritable.made());
    t.start();
    ASSERT_TRUE(t.runtime().messages().empty());

    t.morvo().lblMenu[1].userClick();
    auto& lang = t.program().form<Lang>(windows::kLang);
    lang.Label2[3].userClick();  // Russian
    ASSERT_EQ(t.runtime().messages().size(), 1u);
    EXPECT_EQ(t.runtime().messages()[0].text, notSavedMessage(t, "the file is read-only."));
    EXPECT_EQ(t.data().arrLangCode[static_cast<size_t>(t.data().intLang)], "ru");
    EXPECT_EQ(stored(t, "Init", "Language"), "en");

    openSettings(t, [](Settings& s) {
        s.Text2[0].userReplace(QStringLiteral("12"));
        s.Command1.userClick();
    }, 0);
    EXPECT_EQ(t.runtime().messages().size(), 1u);
    EXPECT_EQ(t.data().intHrDay, 12);
}

}  // namespace
}  // namespace kalvano
