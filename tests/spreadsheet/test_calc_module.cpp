// The spreadsheet module against a real Calc: what it writes is read back from the office.
#include "program/spreadsheet_loader.h"
#include "tests/support/calc_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <dlfcn.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kalvano::testing {
namespace {

using namespace spreadsheet;
using Kind = CellContent::Kind;
using namespace std::chrono_literals;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#define NEED_CALC()                                              \
    do {                                                         \
        if (calcOffice() == nullptr)                             \
            GTEST_SKIP() << "LibreOffice Calc is not installed"; \
    } while (0)

class CalcModule : public ::testing::Test {
protected:
    void SetUp() override {
        NEED_CALC();
        connector = calcOffice()->connector();
        ASSERT_TRUE(connector);
        application = connector->attachOrStart(10s);
        ASSERT_TRUE(application);
    }

    std::unique_ptr<Workbook> openCopy() {
        auto workbook = application->open(copy.path());
        EXPECT_TRUE(workbook);
        return workbook;
    }

    CellContent cell(const std::string& name) {
        auto content = calcOffice()->cell(copy.path(), 1, name);
        EXPECT_TRUE(content) << name;
        return content.value_or(CellContent{});
    }

    WorkbookCopy copy;
    std::unique_ptr<Connector> connector;
    std::unique_ptr<SpreadsheetProgram> application;
};

TEST_F(CalcModule, WritesTextsNumbersAndBoldIntoTheSelectedSheet) {
    auto workbook = openCopy();
    ASSERT_TRUE(workbook);
    EXPECT_TRUE(application->setVisible(true));
    EXPECT_TRUE(workbook->setVisible(true));  // headless: no harm done
    ASSERT_TRUE(workbook->selectSheet(1));
    EXPECT_TRUE(workbook->clearContents("A1:T500"));
    EXPECT_TRUE(workbook->setValues("A1:D1", {std::string(), std::string("Product"), std::string("Dämmung λ"), 0.5}));
    EXPECT_TRUE(workbook->setBold("A1:D1", true));
    EXPECT_TRUE(workbook->setValues("A3:C3", {std::string(), std::string("12,5"), 3.25}));
    EXPECT_TRUE(workbook->setValue("Q6", std::string("Total")));
    EXPECT_TRUE(workbook->setValue("R6:T6", 7.0));

    struct Expected {
        const char* cell;
        Kind kind;
        std::string text;
        double number;
        bool bold;
    };
    const Expected expected[] = {
        {"A1", Kind::Empty, "", 0, true},
        {"B1", Kind::Text, "Product", 0, true},
        {"C1", Kind::Text, "Dämmung λ", 0, true},
        {"D1", Kind::Number, "0.5", 0.5, true},
        {"E1", Kind::Empty, "", 0, false},
        {"A3", Kind::Empty, "", 0, false},
        // A text stays the text given, even when it reads as a number.
        {"B3", Kind::Text, "12,5", 0, false},
        {"C3", Kind::Number, "3.25", 3.25, false},
        {"Q6", Kind::Text, "Total", 0, false},
        {"R6", Kind::Number, "7", 7, false},
        {"T6", Kind::Number, "7", 7, false},
        {"U6", Kind::Empty, "", 0, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.cell);
        auto c = cell(e.cell);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.text, e.text);
        EXPECT_DOUBLE_EQ(c.number, e.number);
        EXPECT_EQ(c.bold, e.bold);
    }
}

TEST_F(CalcModule, ABlockStartsAtItsTopLeftCell) {
    // The corner as a plain cell name, with a column of two letters, and in forms that Calc reads
    // for us; the cells around the block stay empty.
    struct Case {
        const char* topLeft;
        const char* first;   // the cell of rows[0][0]
        const char* last;    // the cell of rows[1][1]
        const char* before;  // left of the first row
        const char* after;   // right of the last row
    };
    const Case cases[] = {
        {"A1", "A1", "B2", nullptr, "C2"},
        {"C4", "C4", "D5", "B4", "E5"},
        {"AB12", "AB12", "AC13", "AA12", "AD13"},
        {"$Z$3", "Z3", "AA4", "Y3", "AB4"},
        {"e7", "E7", "F8", "D7", "G8"},
    };
    auto workbook = openCopy();
    ASSERT_TRUE(workbook && workbook->selectSheet(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topLeft);
        ASSERT_TRUE(workbook->clearContents("A1:AZ20"));
        ASSERT_TRUE(workbook->setBlock(c.topLeft, {{std::string("first"), 1.0}, {2.0, std::string("last")}}));
        EXPECT_EQ(cell(c.first).text, "first");
        EXPECT_EQ(cell(c.last).text, "last");
        if (c.before != nullptr) {
            EXPECT_EQ(cell(c.before).kind, Kind::Empty);
        }
        EXPECT_EQ(cell(c.after).kind, Kind::Empty);
    }
    // A corner that is no cell is refused.
    EXPECT_FALSE(workbook->setBlock("A0", {{1.0}}));
}

TEST_F(CalcModule, ClearingKeepsTheFormatsAndASecondWriteOverwrites) {
    auto workbook = openCopy();
    ASSERT_TRUE(workbook && workbook->selectSheet(1));
    workbook->setValues("A1:C1", {std::string(), std::string("old"), 1.0});
    workbook->setBold("A1:C1", true);
    workbook->setValues("A3:C3", {std::string(), std::string("old record"), 2.0});

    EXPECT_TRUE(workbook->clearContents("A1:C500"));
    EXPECT_TRUE(workbook->setValues("A1:C1", {std::string(), std::string("new")}));  // C1 gets nothing

    EXPECT_EQ(cell("B1").text, "new");
    EXPECT_EQ(cell("C1").kind, Kind::Empty);
    EXPECT_TRUE(cell("C1").bold);
    EXPECT_EQ(cell("B3").kind, Kind::Empty);
    EXPECT_EQ(cell("C3").kind, Kind::Empty);
}

TEST_F(CalcModule, ClearingEmptiesTheContentsBetweenEmptyCellsAndKeepsComments) {
    auto workbook = openCopy();
    ASSERT_TRUE(workbook && workbook->selectSheet(1));
    // Contents scattered among empty cells, a comment on a full and on an empty cell, a bold
    // empty cell, and a value just outside the range.
    ASSERT_TRUE(workbook->setValues("A10:C10", {std::string("text"), 2.5, std::string()}));
    ASSERT_TRUE(workbook->setBold("C10", true));
    ASSERT_TRUE(workbook->setValue("T200", 5.0));
    ASSERT_TRUE(workbook->setValue("B499:B500", std::string("x")));
    ASSERT_TRUE(workbook->setValue("U10", 7.0));
    ASSERT_TRUE(workbook->setValue("A4", std::string("above")));
    ASSERT_TRUE(calcOffice()->addComment(copy.path(), 1, "A10", "on a full cell"));
    ASSERT_TRUE(calcOffice()->addComment(copy.path(), 1, "B300", "on an empty cell"));

    EXPECT_TRUE(workbook->clearContents("A5:T500"));
    for (const char* cleared : {"A10", "B10", "T200", "B499", "B500"})
        EXPECT_EQ(cell(cleared).kind, Kind::Empty) << cleared;
    EXPECT_EQ(cell("A10").comment, "on a full cell");
    EXPECT_EQ(cell("B300").comment, "on an empty cell");
    EXPECT_TRUE(cell("C10").bold);
    EXPECT_EQ(cell("U10").number, 7.0);
    EXPECT_EQ(cell("A4").text, "above");

    // A range with nothing to clear is no failure, and leaves the comments too.
    EXPECT_TRUE(workbook->clearContents("A5:T500"));
    EXPECT_EQ(cell("B300").comment, "on an empty cell");
    EXPECT_EQ(cell("A4").text, "above");
}

TEST_F(CalcModule, AWorkbookAlreadyOpenIsUsedInsteadOfASecondCopy) {
    // The program folder's name is part of the document's address in Calc: spaces and letters
    // outside ASCII are written differently there and must still be recognised.
    for (const char* folder : {"", "Kalvano Dämmung 2026%"}) {
        SCOPED_TRACE(folder);
        const auto dir = copy.folder() / folder;
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "book.xls").string();
        std::filesystem::copy_file(copy.path(), path);

        auto first = application->open(path);
        ASSERT_TRUE(first && first->selectSheet(1));
        ASSERT_TRUE(first->setValue("B2", std::string("first")));

        // A second connection, as a second export makes it.
        auto again = calcOffice()->connector()->attachOrStart(10s);
        ASSERT_TRUE(again);
        auto second = again->open(path);
        ASSERT_TRUE(second && second->selectSheet(1));
        EXPECT_EQ(calcOffice()->documentsOpenFrom(path), 1);
        // The unsaved value written through the first is still there: the same document.
        EXPECT_EQ(calcOffice()->cell(path, 1, "B2").value_or(CellContent{}).text, "first");
        EXPECT_TRUE(second->setValue("B2", std::string("second")));
        EXPECT_EQ(calcOffice()->cell(path, 1, "B2").value_or(CellContent{}).text, "second");
    }
}

TEST_F(CalcModule, WhatCannotBeDoneIsRefused) {
    // No such file, and a file that is no workbook.
    EXPECT_FALSE(application->open((copy.folder() / "missing.xls").string()));
    std::ofstream(copy.folder() / "notes.txt") << "plain text\n";
    EXPECT_FALSE(application->open((copy.folder() / "notes.txt").string()));

    auto workbook = openCopy();
    ASSERT_TRUE(workbook);
    EXPECT_FALSE(workbook->selectSheet(0));
    EXPECT_FALSE(workbook->selectSheet(2));  // the workbook has one sheet
    ASSERT_TRUE(workbook->selectSheet(1));
    EXPECT_FALSE(workbook->setValue("not a range", 1.0));
    EXPECT_FALSE(workbook->clearContents("A0"));
    EXPECT_FALSE(workbook->setBold("", true));
    EXPECT_TRUE(workbook->setValue("A1", 1.0));  // and the workbook still answers
}

TEST_F(CalcModule, AStaleLockFileOfOursIsTakenOver) {
    // The lock file that an office of ours left behind when it was killed with the workbook open.
    const auto lockFile = copy.folder() / ".~lock.total.xls#";
    ASSERT_TRUE(openCopy());
    const std::string lock = readFile(lockFile);
    ASSERT_FALSE(lock.empty());
    ASSERT_TRUE(calcOffice()->closeAll());
    std::ofstream(lockFile) << lock;

    auto workbook = openCopy();
    ASSERT_TRUE(workbook && workbook->selectSheet(1));
    EXPECT_EQ(calcOffice()->readOnly(copy.path()), false);
    EXPECT_TRUE(workbook->setValue("B3", std::string("figures")));
    EXPECT_EQ(cell("B3").text, "figures");
}

// Files that would make Calc ask the user (a workbook in use, text to import, a web page) are
// refused without a question: nothing is left open, and the office still answers.
TEST_F(CalcModule, WhatCalcWouldAskAboutIsRefusedWithoutAQuestion) {
    struct Case {
        const char* name;
        std::string content;  // empty: the shipped workbook, locked by someone else
    };
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    for (const Case& c : {Case{"locked", ""}, Case{"csv", "a;b;c\n1;2;3\n"}, Case{"random bytes", noise},
                          Case{"web page", "<html><body><table><tr><td>1</td></tr></table></body></html>"}}) {
        SCOPED_TRACE(c.name);
        const auto path = copy.folder() / (std::string(c.name) + ".xls");
        if (c.content.empty()) {
            std::filesystem::copy_file(copy.path(), path);
            std::ofstream(copy.folder() / (".~lock." + path.filename().string() + "#"))
                << "Someone Else,else,otherhost,14.12.2026 09:00,file:///home/else/.config/libreoffice/4;";
        } else {
            std::ofstream(path, std::ios::binary) << c.content;
        }
        EXPECT_FALSE(application->open(path.string()));
        EXPECT_EQ(calcOffice()->documentsOpenFrom(path.string()), 0);
    }
    EXPECT_FALSE(application->lost());
    EXPECT_TRUE(openCopy());
}

// A workbook whose load event runs a macro is opened without running it, whatever the office's
// macro security: at the lowest level Calc itself would run every macro without asking, at the
// medium level it would ask.
TEST_F(CalcModule, AMacroThatWouldRunOnLoadNeverRunsAtAnyMacroSecurityLevel) {
    const auto profileLevel = calcOffice()->macroSecurityLevel();
    ASSERT_TRUE(profileLevel);
    struct Restore {
        int level;
        ~Restore() { calcOffice()->setMacroSecurityLevel(level); }
    } restore{*profileLevel};
    for (const int level : {*profileLevel, 1, 0}) {
        SCOPED_TRACE("macro security level " + std::to_string(level));
        ASSERT_TRUE(calcOffice()->setMacroSecurityLevel(level));
        const auto trace = copy.folder() / ("macro-ran-" + std::to_string(level));
        const std::string path = (copy.folder() / ("macro-" + std::to_string(level) + ".xls")).string();
        ASSERT_TRUE(calcOffice()->saveWorkbookRunningOnLoad(
            path, "Sub Main\n  Open \"" + trace.string() + "\" For Output As #1\n  Print #1, \"ran\"\n  Close #1\nEnd Sub\n"));
        auto workbook = application->open(path);
        ASSERT_TRUE(workbook && workbook->selectSheet(1));
        EXPECT_TRUE(workbook->setValue("B3", std::string("figures")));
        EXPECT_EQ(calcOffice()->cell(path, 1, "B3").value_or(CellContent{}).text, "figures");
        EXPECT_FALSE(std::filesystem::exists(trace));
    }
}

TEST(CalcConnector, GivesUpWhenTheOfficeCannotStartOrNeverAnswers) {
    NEED_CALC();
    auto options = sharedOfficeOptions();
    options.pipeName += "_nobody";
    for (const char* soffice : {"/nonexistent/soffice", "/bin/true"}) {
        SCOPED_TRACE(soffice);
        options.soffice = soffice;
        auto connector = calcConnector(options);
        ASSERT_TRUE(connector);
        EXPECT_FALSE(connector->attachOrStart(500ms));
    }
}

// The user closes Calc, or stops it, while the program still holds its workbook: the next writes
// fail and are skipped, the program is not ended by the broken connection, and the connection
// says which happened: closed, or no answer within the time limit. The connection is kept from a
// first attach, as for a second export, and attached again with a limit of 2 s, which then holds
// for every call.
TEST(CalcConnector, AnOfficeClosedOrStoppedAfterTheAttachRefusesTheWritesAndSaysWhich) {
    NEED_CALC();
    struct Case {
        const char* name;
        bool stopped;
    };
    QTemporaryDir profile;
    for (const Case& c : {Case{"closed", false}, Case{"stopped", true}}) {
        SCOPED_TRACE(c.name);
        auto office = startOtherOffice(c.stopped ? "_stopped" : "_gone", profile);
        ASSERT_TRUE(office);
        WorkbookCopy copy;
        auto connector = office->connector();
        auto first = connector->attachOrStart(20s);
        ASSERT_TRUE(first && first->open(copy.path()));
        auto application = connector->attachOrStart(2s);
        ASSERT_TRUE(application);
        auto book = application->open(copy.path());
        ASSERT_TRUE(book && book->selectSheet(1));
        ASSERT_TRUE(book->setValue("A1", 1.0));
        // Once an office has been reached, a write on a closed connection is an error, not SIGPIPE.
        struct sigaction pipeAction {};
        ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &pipeAction), 0);
        EXPECT_EQ(pipeAction.sa_handler, SIG_IGN);

        const ResumeOffice resume{c.stopped ? office->processGroup() : 0};
        if (c.stopped) {
            ASSERT_TRUE(stopOffice(office->processGroup()));
        } else {
            office->end();
        }
        for (int i = 0; i < 20; ++i)
            EXPECT_FALSE(book->setValues("A1:C1", {std::string("a"), 2.0, std::string("c")}));
        EXPECT_FALSE(book->setBold("A1:C1", true));
        EXPECT_TRUE(book->lost());
        EXPECT_TRUE(application->lost());
        EXPECT_EQ(application->timedOut(), c.stopped);
    }
}

// A listening socket in the shared folder.
class Listener {
public:
    explicit Listener(const std::string& path) : m_path(path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ::unlink(path.c_str());
        bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(m_fd, 8) == 0;
    }
    ~Listener() {
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    // Whether anyone has connected.
    bool connected() {
        const int client = ::accept(m_fd, nullptr, nullptr);
        if (client >= 0) ::close(client);
        return client >= 0;
    }
    bool bound = false;

private:
    std::string m_path;
    int m_fd = -1;
};

// Someone else's socket (or a link) at the pipe's place in the shared folder is never connected
// to: an office of our own is started on a pipe name of its own instead.
TEST(CalcConnector, APipeThatIsNotOursIsNeverConnectedTo) {
    NEED_CALC();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string prefix = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a socket of ours" : "another user's socket");
        const std::string name = "kalvano_test_foreign_" + std::to_string(::getpid()) + (link ? "_link" : "");
        Listener listener(link ? folder.path().toStdString() + "/ours" : prefix + name);
        ASSERT_TRUE(listener.bound);
        if (link) {
            ASSERT_EQ(::symlink((folder.path().toStdString() + "/ours").c_str(), (prefix + name).c_str()), 0);
        } else {
            ASSERT_EQ(::chown((prefix + name).c_str(), 65534, 65534), 0);  // nobody
        }
        // The "office" notes the pipe it is asked to accept on, and ends.
        const std::string noted = folder.path().toStdString() + "/accept" + (link ? "_link" : "");
        const std::string script = folder.path().toStdString() + "/soffice";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --accept=*) echo \"$a\" > " << noted
                              << ";; esac; done\n";
        ::chmod(script.c_str(), 0755);

        auto options = sharedOfficeOptions();
        options.pipeName = name;
        options.soffice = script;
        auto connector = calcConnector(options);
        ASSERT_TRUE(connector);
        EXPECT_FALSE(connector->attachOrStart(300ms));
        EXPECT_FALSE(listener.connected());
        const std::string accept = readFile(noted);
        EXPECT_EQ(accept.rfind("--accept=pipe,name=kalvano_calc_", 0), 0u) << accept;
        EXPECT_EQ(accept.find(name), std::string::npos) << accept;
        if (link) ::unlink((prefix + name).c_str());
    }
}

// The program's module holds its connector and none of the read-back module's entries.
TEST(CalcConnector, TheProgramLoadsTheModuleAndItsConnectorAndNothingOfTheTests) {
    EXPECT_TRUE(loadModule(KALVANO_SPREADSHEET_MODULE));
    EXPECT_FALSE(loadModule(std::filesystem::path(KALVANO_SPREADSHEET_MODULE).parent_path() / "missing.so"));
    void* shipped = ::dlopen(KALVANO_SPREADSHEET_MODULE, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(shipped, nullptr);
    for (const char* entry : {kOfficeEntry, kConnectorEntry})
        EXPECT_EQ(::dlsym(shipped, entry), nullptr) << entry;
    ::dlclose(shipped);
}

}  // namespace
}  // namespace kalvano::testing
