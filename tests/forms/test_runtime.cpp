// The runtime services: yield, message boxes, the end of the program, timers, the program
// folder's listing and the character sets of fonts.

#include "tests/support/forms_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kalvano::forms::testing {
namespace {

class Splash : public Form {
public:
    explicit Splash(Application& app) : Form(app, "Splash") {
        Timer1.setInterval(1000);
        Timer1.onTimer = [this] { ++ticks; };
    }
    Timer Timer1{*this, "Timer1"};
    CommandButton OK{*this, "OK"};
    int ticks = 0;
};

using RuntimeTest = FormsTest;

TEST_F(RuntimeTest, YieldRunsThePendingEventsThenReturns) {
    runtime.post([this] {
        log << "posted";
        runtime.post([this] { log << "posted by a posted event"; });
    });
    QTimer::singleShot(0, [this] { log << "Qt event"; });
    log << "before";
    app.yield();
    log << "after";
    EXPECT_EQ(log, (QStringList{"before", "Qt event", "posted", "posted by a posted event", "after"}));
    EXPECT_EQ(runtime.yieldCount(), 1);
    EXPECT_EQ(runtime.pendingCount(), 0u);
}

TEST_F(RuntimeTest, ScriptedAnswersReachTheCaller) {
    runtime.answer(MsgBoxResult::No);
    runtime.answer(MsgBoxResult::Yes);
    EXPECT_EQ(app.msgBox("Delete 3 Records", MsgBoxButtons::YesNo), MsgBoxResult::No);
    EXPECT_EQ(app.msgBox("Again?", MsgBoxButtons::YesNo, MsgBoxIcon::Exclamation), MsgBoxResult::Yes);
    EXPECT_EQ(app.msgBox("Excel 97/2000 not found", MsgBoxButtons::Ok, MsgBoxIcon::Exclamation, "No Excel connection"),
              MsgBoxResult::Ok);
    ASSERT_EQ(runtime.messages().size(), 3u);
    const MessageBoxRequest& first = runtime.messages()[0];
    EXPECT_EQ(first.text, "Delete 3 Records");
    EXPECT_EQ(first.title, "Kalvano") << "a box without a title of its own shows the application title";
    EXPECT_EQ(first.buttons, MsgBoxButtons::YesNo);
    EXPECT_EQ(first.icon, MsgBoxIcon::None);
    EXPECT_EQ(runtime.messages()[1].icon, MsgBoxIcon::Exclamation);
    EXPECT_EQ(runtime.messages()[2].title, "No Excel connection");

    EXPECT_THROW(app.msgBox("Nobody answers", MsgBoxButtons::YesNo), ScriptError);
}

TEST_F(RuntimeTest, EndOfProgramStopsTheHandlerAtOnce) {
    app.registerForm<Splash>("Splash");
    Splash& splash = app.form<Splash>("Splash");
    splash.OK.onClick = [this] {
        log << "ending";
        app.endProgram();
        log << "still running";  // must never happen
    };
    splash.show();
    EXPECT_THROW(splash.OK.userClick(), ProgramEnded);
    EXPECT_TRUE(runtime.programEnded());
    EXPECT_EQ(log, QStringList{"ending"});
}

TEST_F(RuntimeTest, TimersTickOnlyWhileLoadedEnabledAndWithAnInterval) {
    app.registerForm<Splash>("Splash");
    Splash& splash = app.form<Splash>("Splash");
    runtime.tickAll();
    runtime.tick(splash.Timer1);
    EXPECT_EQ(splash.ticks, 2);

    splash.Timer1.setEnabled(false);
    runtime.tickAll();
    splash.Timer1.setEnabled(true);
    splash.Timer1.setInterval(0);
    runtime.tick(splash.Timer1);
    EXPECT_EQ(splash.ticks, 2);
    EXPECT_FALSE(splash.Timer1.isRunning());

    splash.Timer1.setInterval(1000);
    splash.unload();
    runtime.tickAll();
    EXPECT_EQ(splash.ticks, 2) << "an unloaded window's timer stops";
}

TEST_F(RuntimeTest, TimersTickWhileAModalDialogIsOpen) {
    app.registerForm<Splash>("Splash");
    app.registerForm("Dialog", [](Application& a) { return std::make_unique<Form>(a, "Dialog"); });
    Splash& splash = app.form<Splash>("Splash");
    runtime.onModal([&](Form& dialog) {
        runtime.tickAll();
        dialog.hide();
    });
    app.form("Dialog").showModal();
    EXPECT_EQ(splash.ticks, 1);
}

TEST_F(RuntimeTest, WildcardsMatchWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"language.l??", "language.len", true},  {"language.l??", "LANGUAGE.LDE", true},
        {"language.l??", "language.l", false},   {"language.l??", "language.lenx", false},
        {"Address*.txt", "Address1.txt", true}, {"Address*.txt", "address.TXT", true},
        {"Address*.txt", "Address1.txt.bak", false}, {"Address*.txt", "MyAddress1.txt", false},
        {"*", "", true},                         {"a*b*c", "aXbYbZc", true},
        {"Адрес*.txt", "адрес2.TXT", true},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST_F(RuntimeTest, ProgramFolderListsByPatternInTheRuntimesOrder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"language.len", "Language.LDE", "address2.txt", "Address1.TXT", "dravix.ini"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(folder.path()).mkdir("language.lxx");  // a folder is no file
    runtime.setProgramFolder(folder.path());
    using Names = std::vector<std::string>;
    EXPECT_EQ(app.listProgramFolder("Address*.txt"), (Names{"Address1.TXT", "address2.txt"}));
    EXPECT_EQ(app.listProgramFolder("language.l??"), (Names{"Language.LDE", "language.len"}));

    // A folder whose name is in no character set (Latin-1 bytes) is listed through its own bytes,
    // and so are names in no character set: each "\xE9" reads as one character for the pattern,
    // and the name comes back as its bytes, so that it opens.
    const std::filesystem::path latin1 = std::filesystem::path(QFile::encodeName(folder.path()).toStdString()) / "caf\xE9";
    std::filesystem::create_directory(latin1);
    for (const char* name : {"language.len", "language.l\xE9\xE9", "language.l\xE9", "Address1\xE9.txt"})
        std::ofstream(latin1 / name) << "K,Arial,0\n";
    runtime.setProgramFolder(latin1);
    EXPECT_EQ(app.listProgramFolder("language.l??"), (Names{"language.len", "language.l\xE9\xE9"}));
    EXPECT_EQ(app.listProgramFolder("Address*.txt"), Names{"Address1\xE9.txt"});

    // A fixed order (also of names that are not there) for the scans that depend on it.
    runtime.setListingOrder({"Address20.txt", "Address1.txt", "Missing3.txt", "language.len"});
    EXPECT_EQ(app.listProgramFolder("address*.TXT"), (Names{"Address20.txt", "Address1.txt"}));
    EXPECT_TRUE(listFolder(QFile::encodeName(folder.filePath("nowhere")).toStdString(), "*").empty());
    // By its bytes: the temporary folder's own clean-up goes by names as text.
    std::filesystem::remove_all(latin1);
}

// The pattern counts characters, not bytes: "é" is one character of two bytes. Names that read
// as the same text (each byte in no character set reads as one replacement character) come in
// the order of their bytes, in whichever order the file system keeps them.
TEST_F(RuntimeTest, ProgramFolderMatchesCharactersAndOrdersSameTextsByTheirBytes) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::filesystem::path root(QFile::encodeName(temporary.path()).toStdString());
    using Names = std::vector<std::string>;

    const std::filesystem::path accents = root / "accents";
    std::filesystem::create_directory(accents);
    for (const char* name : {"language.l\u00e9", "language.l\u00e91"}) std::ofstream(accents / name) << "K,Arial,0\n";
    runtime.setProgramFolder(accents);
    EXPECT_EQ(app.listProgramFolder("language.l??"), Names{"language.l\u00e91"});

    const Names byBytes = {"language.l\x80\x80", "language.l\x80\xFF", "language.l\xC0\x80",
                           "language.l\xFE\xFE", "language.l\xFF\x80", "language.l\xFF\xFF"};
    // Made in that order and in the reverse one, so that a listing that keeps the file system's
    // order shows in one of them.
    for (const bool reversed : {false, true}) {
        const std::filesystem::path folder = root / (reversed ? "reversed" : "forward");
        std::filesystem::create_directory(folder);
        Names made = byBytes;
        if (reversed) std::reverse(made.begin(), made.end());
        for (const std::string& name : made) std::ofstream(folder / name) << "K,Arial,0\n";
        runtime.setProgramFolder(folder);
        EXPECT_EQ(app.listProgramFolder("language.l??"), byBytes) << folder;
        // By its bytes: the temporary folder's own clean-up goes by names as text.
        std::filesystem::remove_all(folder);
    }
}

TEST_F(RuntimeTest, FontCharsetsDecodeThroughTheirCodePage) {
    struct Case {
        int16_t charset;
        int codePage;
    } cases[] = {{0, 1252}, {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {186, 1257},
                 {222, 874}, {128, 932}, {134, 936},  {136, 950},  {129, 949},  {1, 1252}};
    for (const Case& c : cases) EXPECT_EQ(codePageForCharset(c.charset), c.codePage) << c.charset;

    // "Русский" written in code page 1251.
    const std::string russian("\xD0\xF3\xF1\xF1\xEA\xE8\xE9");
    EXPECT_EQ(textFromCharsetBytes(russian, 204), QString::fromUtf8("Русский"));
    EXPECT_EQ(textFromCharsetBytes(russian, 0), QString::fromUtf8("Ðóññêèé")) << "the same bytes as western text";
    EXPECT_EQ(toUtf8(toQString("λ 0,032 °C")), "λ 0,032 °C");
}

TEST_F(RuntimeTest, ScreenAndFontsAreWhatTheTestFixes) {
    EXPECT_EQ(app.screenWidth(), 15360.0f);
    EXPECT_EQ(app.screenHeight(), 11520.0f);
    runtime.setScreenPixels(800, 600);
    runtime.setScreenFonts({"Tahoma"});
    EXPECT_EQ(app.screenWidth(), 12000.0f);
    EXPECT_EQ(app.screenFonts(), QStringList{"Tahoma"});
}

}  // namespace
}  // namespace kalvano::forms::testing
