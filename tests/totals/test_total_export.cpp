// The export of the totals table into a workbook, against a spreadsheet program that records
// every call; and the dew-point table's export of the main window.

#include "tests/program/recording_spreadsheet.h"
#include "tests/totals/totals_fixture.h"

#include "core/files/sheet_cells.h"
#include "core/files/totals_table.h"
#include "core/spreadsheet_session.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::addRecords;
using testing::language;
using testing::openTotal;
using testing::pipeRecord;
using testing::RecordingConnector;
using testing::sheetRecord;
using testing::SpreadsheetLog;
using testing::TestProgram;

// "values A3:T3 |a|b..." for a text split at a separator.
std::string valuesCall(const std::string& range, const std::string& text, char separator) {
    std::string call = "values " + range + " ";
    for (const std::string& part : splitAt(text, separator)) call += "|" + part;
    return call;
}

class TotalExport : public ::testing::Test {
protected:
    void SetUp() override {
        chooseLocale();
        t.writeFile("total.xls", "workbook");
        t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        t.start();
    }
    virtual void chooseLocale() {}
    Total& total() { return t.program().form<Total>(QStringLiteral("Total")); }
    // Opens the totals window and clicks its export button, noting the window's pointer at
    // every spreadsheet call.
    void exportFromTheWindow() {
        openTotal(t);
        log->onCall = [this] { pointers.push_back(total().mousePointer()); };
        total().Toolbar1.userClickButton(QStringLiteral("ToExcel"));
        log->onCall = nullptr;
    }
    std::string header() { return t.data().arrTotal->front(); }
    std::string path(const std::string& name) { return (t.folder() / name).string(); }

    TestProgram t;
    std::shared_ptr<SpreadsheetLog> log = std::make_shared<SpreadsheetLog>();
    std::vector<int16_t> pointers;
};

TEST_F(TotalExport, TwoPipeRecordsCallByCall) {
    const std::string r1 = pipeRecord("A", "1.5", "2", "3"), r2 = pipeRecord("B", "2.25", "4", "5");
    addRecords(t, {r1, r2});
    exportFromTheWindow();

    std::string headerRow, emptyRow(20, '|');
    for (const std::string& title : splitAt(header(), '~')) headerRow += "|" + title;
    const std::vector<std::string> expected{
        "attach 20000",
        "app.visible 1",
        "open " + path("total.xls"),
        "book.visible 1",
        "select 1",
        "app.visible 1",
        // The whole sheet from A1 to the sums row in one block: the titles, row 2 empty, the
        // records (fields that are numbers go in as numbers, "=...", the rest as texts), row 5
        // empty, the sums in Q6:T6; an empty text leaves its cell empty.
        "block A1 " + headerRow + "\n" + emptyRow +
            "\n||A|Steel pipe|=0.039|=12.5|=80|=15|=30|=48|=0.038|=0.039|=12.5|=19.3|=122.5|=18.4|85%|=104.13|=1.5|=2|=3"
            "\n||B|Steel pipe|=0.039|=12.5|=80|=15|=30|=48|=0.038|=0.039|=12.5|=19.3|=122.5|=18.4|85%|=104.13|=2.25|=4|=5"
            "\n" + emptyRow + "\n" + std::string(17, '|') + forms::toUtf8(language(t, 97)) + "|=3.75|=6|=8",
        "bold A1:T1 1",
        // Then the rows below, to row 500, emptied.
        "clear A7:T500",
        "release",
    };
    EXPECT_EQ(log->calls, expected);
    // The sheet: A1 and column A of the records empty, row 2 and row 5 untouched.
    EXPECT_FALSE(log->has("A1"));
    EXPECT_EQ(log->text("B1"), forms::toUtf8(language(t, 81)));
    EXPECT_FALSE(log->has("A3"));
    EXPECT_EQ(log->text("B4"), "B");
    EXPECT_EQ(log->number("T4"), 5.0);
    EXPECT_FALSE(log->has("A2"));
    EXPECT_FALSE(log->has("Q5"));
    EXPECT_EQ(log->number("R6"), 3.75);
    // The busy pointer while the spreadsheet program works; the default one is back before the
    // program is let go, and no message at all.
    std::vector<int16_t> busyThenDefault(expected.size() - 1, forms::pointerBusy);
    busyThenDefault.push_back(forms::pointerDefault);
    EXPECT_EQ(pointers, busyThenDefault);
    EXPECT_EQ(total().mousePointer(), forms::pointerDefault);
    EXPECT_TRUE(t.runtime().messages().empty());
}

TEST_F(TotalExport, ALastSheetRecordMovesTheSumsOneColumnLeft) {
    addRecords(t, {pipeRecord("P", "1", "2", "3"), sheetRecord("S", "7", "6", "5")});
    exportFromTheWindow();
    EXPECT_EQ(log->number("T3"), 3.0);  // the pipe record keeps its figures in R, S and T
    EXPECT_EQ(log->number("S4"), 5.0);
    EXPECT_FALSE(log->has("T4"));
    EXPECT_EQ(log->text("O4"), "85%");
    // Sums: pipe gas 1 + sheet oil 6, pipe oil 2 + sheet electricity 5, pipe electricity 3.
    EXPECT_EQ(log->text("P6"), forms::toUtf8(language(t, 97)));
    EXPECT_EQ(log->number("Q6"), 7.0);
    EXPECT_EQ(log->number("R6"), 7.0);
    EXPECT_EQ(log->number("S6"), 3.0);
    EXPECT_FALSE(log->has("T6"));
}

// A record wider than the header cannot go into one block without writing cells the export
// never wrote: such a table goes in as before, clearing first, then row by row.
TEST_F(TotalExport, ARecordWiderThanTheHeaderGoesInRowByRow) {
    addRecords(t, {pipeRecord("W", "1", "2", "3") + "\textra"});
    exportFromTheWindow();
    EXPECT_EQ(log->callsStartingWith("block "), std::vector<std::string>{});
    EXPECT_EQ(log->callsStartingWith("clear "), std::vector<std::string>{"clear A1:T500"});
    EXPECT_EQ(log->calls[5], "clear A1:T500");
    EXPECT_EQ(log->text("U3"), "extra");
    EXPECT_EQ(log->number("T3"), 3.0);
    // The label and the sums in the last split's columns, R to U.
    EXPECT_EQ(log->text("R5"), forms::toUtf8(language(t, 97)));
    EXPECT_FALSE(log->has("Q5"));
    EXPECT_TRUE(log->has("U5"));
    EXPECT_TRUE(t.runtime().messages().empty());
}

class TotalExportInCommaFormat : public TotalExport {
protected:
    void chooseLocale() override { t.useCommaLocale(); }
};

TEST_F(TotalExportInCommaFormat, FiguresGoInAsNumbers) {
    addRecords(t, {"\tA\tSteel pipe\t0,039\t12,5\t80\t15\t30\t3/4\"\t0,038\t0,039\t12,5\t19,3\t122,5\t18,4\t85%\t"
                   "104,13\t1,5\t2\t3"});
    exportFromTheWindow();
    EXPECT_EQ(log->number("D3"), 0.039);
    EXPECT_EQ(log->number("R3"), 1.5);
    EXPECT_EQ(log->text("I3"), "3/4\"");  // an inch size stays a text
    EXPECT_EQ(log->text("P3"), "85%");
}

TEST_F(TotalExport, HeaderOnlyWritesTheSumsAsZeroInRowFour) {
    exportFromTheWindow();
    EXPECT_EQ(log->boldRanges, std::set<std::string>{"A1:T1"});
    EXPECT_EQ(log->text("Q4"), forms::toUtf8(language(t, 97)));
    for (const char* cell : {"R4", "S4", "T4"}) EXPECT_EQ(log->number(cell), 0.0) << cell;
    EXPECT_FALSE(log->has("B2"));
    EXPECT_FALSE(log->has("B3"));  // no record row
    EXPECT_EQ(log->callsStartingWith("clear "), std::vector<std::string>{"clear A5:T500"});
}

TEST_F(TotalExport, TheWorkbookMustExistAndBeNamedXls) {
    struct Case {
        const char* onDisk;
        const char* asked;
        bool proceeds;
    };
    for (const Case c : {Case{"TOTAL.XLS", "TOTAL.XLS", true}, Case{"total.xlsx", "total.xlsx", false},
                         Case{nullptr, "total.xls", false}}) {
        SCOPED_TRACE(c.asked);
        TestProgram t;
        auto log = std::make_shared<SpreadsheetLog>();
        t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        t.removeFile("total.xls");
        if (c.onDisk) t.writeFile(c.onDisk, "workbook");
        t.start();
        Total& total = openTotal(t);
        total.Xls_Export(QString::fromLatin1(c.asked));
        EXPECT_EQ(total.mousePointer(), forms::pointerDefault);
        if (c.proceeds) {
            EXPECT_EQ(log->callsStartingWith("open "), std::vector<std::string>{"open " + (t.folder() / c.asked).string()});
            EXPECT_TRUE(t.runtime().messages().empty());
        } else {
            // The spreadsheet program was reached and shown, then let go, before the warning.
            EXPECT_EQ(log->calls, (std::vector<std::string>{"attach 20000", "app.visible 1", "release"}));
            ASSERT_EQ(t.runtime().messages().size(), 1u);
            EXPECT_EQ(t.runtime().messages()[0].text, QStringLiteral("Excel 97/2000 not found"));
            EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("No Excel connection"));
            EXPECT_EQ(t.runtime().messages()[0].buttons, forms::MsgBoxButtons::Ok);
        }
    }
}

TEST_F(TotalExport, OnlyTheExportKeyExportsWhateverItsCase) {
    Total& window = openTotal(t);
    for (const char* key : {"", "Other", "ToExcelX"}) window.Toolbar1_ButtonClick({QString::fromLatin1(key), {}, {}, 0});
    window.Toolbar1.userClickButton(QString());  // the first button has no action
    EXPECT_TRUE(log->calls.empty());
    window.Toolbar1_ButtonClick({QStringLiteral("TOEXCEL"), {}, {}, 0});
    EXPECT_EQ(log->callsStartingWith("open ").size(), 1u);
}

TEST_F(TotalExport, RefusedCallsAreSkippedAndTheExportGoesOn) {
    addRecords(t, {pipeRecord("A", "1", "2", "3")});
    log->callsFail = true;
    exportFromTheWindow();
    // Every call is still made, in order, and nothing is reported.
    EXPECT_EQ(log->calls.size(), 10u);
    EXPECT_EQ(log->calls[7], "bold A1:T1 1");
    EXPECT_EQ(log->calls[8], "clear A6:T500");
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(total().mousePointer(), forms::pointerDefault);
}

// A workbook that cannot be opened (held by someone else, no workbook), that opens read-only, or
// a program that stops answering while it opens it: the program is let go, then the user is told
// why nothing was exported.
TEST_F(TotalExport, AWorkbookThatCannotBeHadOrWrittenIsReported) {
    struct Case {
        const char* name;
        bool openFails;
        bool readOnly;
        int lostAtCall;
        const char* text;
    };
    for (const Case& c : {Case{"not opened", true, false, -1, kWorkbookNotOpenedText},
                          Case{"read-only", false, true, -1, kWorkbookReadOnlyText},
                          Case{"no answer", false, false, 2, kNoSpreadsheetText}}) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.writeFile("total.xls", "workbook");
        auto log = std::make_shared<SpreadsheetLog>();
        log->openFails = c.openFails;
        log->readOnly = c.readOnly;
        log->lostAtCall = c.lostAtCall;
        t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        t.start();
        addRecords(t, {pipeRecord("A", "1", "2", "3")});
        Total& total = openTotal(t);
        std::vector<size_t> shownAtCall;
        log->onCall = [&] { shownAtCall.push_back(t.runtime().messages().size()); };
        total.Toolbar1.userClickButton(QStringLiteral("ToExcel"));

        const std::string workbook = (t.folder() / "total.xls").string();
        EXPECT_EQ(log->calls, (std::vector<std::string>{"attach 20000", "app.visible 1", "open " + workbook, "release"}));
        EXPECT_EQ(shownAtCall, (std::vector<size_t>{0, 0, 0, 0}));
        EXPECT_TRUE(log->cells.empty());
        ASSERT_EQ(t.runtime().messages().size(), 1u);
        QString expected = QString::fromUtf8(c.text);
        if (expected.contains(QStringLiteral("%1"))) expected = expected.arg(QString::fromStdString(workbook));
        EXPECT_EQ(t.runtime().messages()[0].text, expected);
        EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("No Excel connection"));
        EXPECT_EQ(t.runtime().messages()[0].icon, forms::MsgBoxIcon::Exclamation);
        EXPECT_EQ(total.mousePointer(), forms::pointerDefault);
    }
}

// The program stops answering at any call after the workbook is open: the export makes no
// further call, lets the program go and warns as when no program answers.
TEST_F(TotalExport, AProgramThatStopsAnsweringEndsTheExportWithTheWarning) {
    addRecords(t, {pipeRecord("A", "1", "2", "3"), sheetRecord("S", "7", "6", "5")});
    const size_t firstAfterOpen = 3, clear = 8;
    for (size_t at = firstAfterOpen; at <= clear; ++at) {
        SCOPED_TRACE(at);
        log->calls.clear();
        log->lostAtCall = static_cast<int>(at);
        const size_t shown = t.runtime().messages().size();
        exportFromTheWindow();
        ASSERT_EQ(log->calls.size(), at + 2);
        EXPECT_EQ(log->calls.back(), "release");
        if (at == clear) EXPECT_EQ(log->calls[at], "clear A7:T500");
        ASSERT_EQ(t.runtime().messages().size(), shown + 1);
        EXPECT_EQ(t.runtime().messages().back().text, QString::fromUtf8(kNoSpreadsheetText));
        EXPECT_EQ(total().mousePointer(), forms::pointerDefault);
    }
}

// No spreadsheet program at all: a module that is not there, or a program that never answers.
TEST(TotalExportWithoutSpreadsheet, WarnsClearlyInsteadOfDoingNothing) {
    for (const bool moduleMissing : {true, false}) {
        SCOPED_TRACE(moduleMissing ? "module missing" : "no answer in time");
        TestProgram t;
        t.writeFile("total.xls", "workbook");
        auto log = std::make_shared<SpreadsheetLog>();
        if (moduleMissing) {
            t.program().setSpreadsheetModulePath(t.folder() / "no-such-module.so");
        } else {
            log->attachFails = true;
            t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        }
        t.start();
        Total& total = openTotal(t);
        std::vector<int16_t> pointers;
        log->onCall = [&] { pointers.push_back(total.mousePointer()); };
        total.Toolbar1.userClickButton(QStringLiteral("ToExcel"));

        ASSERT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.runtime().messages()[0].text, QString::fromUtf8(kNoSpreadsheetText));
        EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("No Excel connection"));
        EXPECT_EQ(t.runtime().messages()[0].icon, forms::MsgBoxIcon::Exclamation);
        EXPECT_EQ(total.mousePointer(), forms::pointerDefault);
        EXPECT_EQ(log->calls, moduleMissing ? std::vector<std::string>{} : std::vector<std::string>{"attach 20000"});
        if (!moduleMissing) {
            EXPECT_EQ(pointers, std::vector<int16_t>{forms::pointerBusy});
        }
    }
}

TEST(DewPointExport, WritesTheTableItsRowAndColumnNumbers) {
    TestProgram t;
    auto log = std::make_shared<SpreadsheetLog>();
    t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
    t.start();
    Morvo& m = t.morvo();
    m.DauwPunt_export();

    ASSERT_GE(log->calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log->calls.begin(), log->calls.begin() + 5),
              (std::vector<std::string>{"attach 20000", "open " + (t.folder() / "xls" / "Empty.xls").string(),
                                        "app.visible 1", "book.visible 1", "select 1"}));
    EXPECT_EQ(log->calls[5].substr(0, 9), "value A1 ");
    EXPECT_EQ(log->calls[21], "value Q1 =1");  // after the 16 cells of row 1
    EXPECT_EQ(log->calls.size(), 5u + 24 * 17 + 16 + 1);  // the cells, then the release
    EXPECT_EQ(log->number("A1"), static_cast<double>(m.dew.arrDewPoint[1][1]));
    EXPECT_EQ(log->number("P24"), static_cast<double>(m.dew.arrDewPoint[24][16]));
    EXPECT_EQ(log->number("Q24"), 24.0);
    EXPECT_EQ(log->number("A25"), 1.0);
    EXPECT_EQ(log->number("P25"), 16.0);
    EXPECT_FALSE(log->has("Q25"));
    EXPECT_NE(m.dew.arrDewPoint[1][1], 0.0f);
    // The busy pointer is the totals window's, loaded by the touch and restored afterwards.
    ASSERT_NE(t.loaded(QStringLiteral("Total")), nullptr);
    EXPECT_EQ(t.loaded(QStringLiteral("Total"))->mousePointer(), forms::pointerDefault);
}

}  // namespace
}  // namespace kalvano
