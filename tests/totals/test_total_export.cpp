// The export of the totals table into a workbook, against a spreadsheet program that records
// every call; and the dew-point table's export of the main window.

#include "tests/support/recording_spreadsheet.h"
#include "tests/support/totals_fixture.h"
#include "tests/support/unwritable.h"

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"
#include "program/spreadsheet_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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
using testing::Unwritable;

// A warning's text as shown: "%1" in it stands for the workbook's path.
QString warningAbout(const char* text, const std::string& path) {
    const QString warning = QString::fromUtf8(text);
    return warning.contains(QStringLiteral("%1")) ? warning.arg(QString::fromStdString(path)) : warning;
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
    Total& total() { return t.program().form<Total>(windows::kTotal); }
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
        // Then every row below emptied, to the end of the sheet.
        "clear A7:T7 and below",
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

TEST_F(TotalExport, ASheetRecordKeepsEveryFigureUnderItsTitleAndTheSumsStayInQToT) {
    addRecords(t, {pipeRecord("P", "1", "2", "3"), sheetRecord("S", "7", "6", "5")});
    exportFromTheWindow();
    // The sheet's diameter cell stays empty; its product λ, gas, oil and electricity stand in
    // the pipe's columns.
    EXPECT_FALSE(log->has("I4"));
    EXPECT_EQ(log->number("J4"), 0.038);
    EXPECT_EQ(log->number("R4"), 7.0);
    EXPECT_EQ(log->number("S4"), 6.0);
    EXPECT_EQ(log->number("T4"), 5.0);
    // Gas 1 + 7, oil 2 + 6, electricity 3 + 5.
    EXPECT_FALSE(log->has("P6"));
    EXPECT_EQ(log->text("Q6"), forms::toUtf8(language(t, 97)));
    EXPECT_EQ(log->number("R6"), 8.0);
    EXPECT_EQ(log->number("S6"), 8.0);
    EXPECT_EQ(log->number("T6"), 8.0);
}

// Records that the main window made from typed fractions, in either number format: the input
// boxes and the product λ carry a point, the result labels the locale's separator, and each goes
// into the sheet as the number the window showed.
TEST(TotalExportOfTypedRecords, EveryFigureGoesInAsTheNumberTheWindowShowed) {
    const std::string expected[] = {
        "'Kalvano Tube A' 'Steel pipe' =0.035 =12.5 =22.5 =15.5 =30.5 =60.3 =0.038 =0.035 =12.5 =16.4 =14.2 =1.8 "
        "'88%' =12.44 =9.25 =7.35 =89.59",
        "'Kalvano Sheet A' 'Flat sheet' =0.036 =12.5 =45.5 =12.5 =20.5 =0.038 =0.036 =12.5 =16.2 =425 =52.8 "
        "'88%' =372.2 =276.59 =219.96 =2679.85",
        "'Kalvano Tube A' 'Copper pipe' =0.037 =10 =60.5 =10.5 =13.5 =21.3 =0.038 =0.037 =10 =17.9 =33.5 =12 "
        "'64%' =21.43 =15.92 =12.66 =154.29",
        "",
        "'Total' =301.76 =239.97 =2923.73",
    };
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma locale" : "point locale");
        TestProgram t;
        if (comma) t.useCommaLocale();
        t.writeFile("total.xls", "workbook");
        auto log = std::make_shared<SpreadsheetLog>();
        t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        t.start();
        // The comma key types a point in the comma locale.
        const auto keys = [comma](std::string typed) {
            if (comma) std::replace(typed.begin(), typed.end(), '.', ',');
            return typed;
        };
        const std::string m1 = keys("22.5"), a1 = keys("15.5"), s1 = keys("30.5"), d1 = keys("60.3");
        const std::string m2 = keys("45.5"), a2 = keys("12.5"), s2 = keys("20.5");
        const std::string m3 = keys("60.5"), a3 = keys("10.5"), s3 = keys("13.5"), d3 = keys("21.3");
        testing::addTyped(t, {{SteelPipe, m1.c_str(), a1.c_str(), s1.c_str(), d1.c_str(), "10"},
                              {FlatSheet, m2.c_str(), a2.c_str(), s2.c_str()},
                              {CopperPipe, m3.c_str(), a3.c_str(), s3.c_str(), d3.c_str()}});
        openTotal(t).Toolbar1.userClickButton(QStringLiteral("ToExcel"));

        // Rows 3 to 5 the records, row 6 empty, row 7 the label and the sums from Q on.
        for (int row = 3; row <= 7; ++row) {
            std::string shown;
            for (int x = row == 7 ? 16 : 1; x <= 19; ++x) {
                const std::string cell = cellName(x, row);
                if (log->has(cell)) shown.append(shown.empty() ? "" : " ").append(SpreadsheetLog::show(log->cells.at(cell)));
            }
            EXPECT_EQ(shown, expected[row - 3]) << "row " << row;
        }
        // The sheet's empty diameter keeps its product λ under the title of the product λ.
        EXPECT_FALSE(log->has("I4"));
        EXPECT_EQ(log->number("J4"), 0.038);
        EXPECT_FALSE(log->has("P7"));
    }
}

// A record's own fields in either number format: a figure the main window wrote goes in as its
// number; a field that would read as a number only with a group separator stays the text it is
// (a name "1.5" is not 15 in a comma locale).
TEST(TotalExportOfFields, OnlyTheWindowsOwnNumberFormsBecomeNumbers) {
    struct Case {
        bool comma;
        const char* name;  // field 1, column B
        const char* gas;   // field 17, column R
        spreadsheet::CellValue nameCell;
        spreadsheet::CellValue gasCell;
    };
    for (const Case& c : {Case{true, "1.5", "1,5", std::string("1.5"), 1.5},
                          Case{true, "Tube", "1.500,5", std::string("Tube"), std::string("1.500,5")},
                          Case{false, "1,5", "1.5", std::string("1,5"), 1.5},
                          Case{false, "Tube", "1,500.5", std::string("Tube"), std::string("1,500.5")}}) {
        SCOPED_TRACE(::testing::Message() << (c.comma ? "comma locale: " : "point locale: ") << c.name << ", " << c.gas);
        TestProgram t;
        if (c.comma) t.useCommaLocale();
        t.writeFile("total.xls", "workbook");
        auto log = std::make_shared<SpreadsheetLog>();
        t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        t.start();
        addRecords(t, {pipeRecord(c.name, c.gas, "2", "3")});
        openTotal(t).Toolbar1.userClickButton(QStringLiteral("ToExcel"));
        ASSERT_TRUE(log->has("B3") && log->has("R3"));
        EXPECT_EQ(SpreadsheetLog::show(log->cells.at("B3")), SpreadsheetLog::show(c.nameCell));
        EXPECT_EQ(SpreadsheetLog::show(log->cells.at("R3")), SpreadsheetLog::show(c.gasCell));
    }
}

// A record wider than the header cannot go into one block without writing cells the export
// never wrote: such a table goes in as before, clearing first, then row by row.
TEST_F(TotalExport, ARecordWiderThanTheHeaderGoesInRowByRow) {
    addRecords(t, {pipeRecord("W", "1", "2", "3") + "\textra"});
    exportFromTheWindow();
    EXPECT_EQ(log->callsStartingWith("block "), std::vector<std::string>{});
    EXPECT_EQ(log->callsStartingWith("clear "), std::vector<std::string>{"clear A1:T1 and below"});
    EXPECT_EQ(log->calls[5], "clear A1:T1 and below");
    EXPECT_EQ(log->text("U3"), "extra");
    EXPECT_EQ(log->number("T3"), 3.0);
    // The label and the sums under the last titles, Q to T, whatever the last record is.
    EXPECT_EQ(log->text("Q5"), forms::toUtf8(language(t, 97)));
    EXPECT_EQ(log->number("T5"), 3.0);
    EXPECT_FALSE(log->has("U5"));
    EXPECT_TRUE(t.runtime().messages().empty());
}

TEST_F(TotalExport, HeaderOnlyWritesTheSumsAsZeroInRowFour) {
    exportFromTheWindow();
    EXPECT_EQ(log->boldRanges, std::set<std::string>{"A1:T1"});
    EXPECT_EQ(log->text("Q4"), forms::toUtf8(language(t, 97)));
    for (const char* cell : {"R4", "S4", "T4"}) EXPECT_EQ(log->number(cell), 0.0) << cell;
    EXPECT_FALSE(log->has("B2"));
    EXPECT_FALSE(log->has("B3"));  // no record row
    EXPECT_EQ(log->callsStartingWith("clear "), std::vector<std::string>{"clear A5:T5 and below"});
}

// An earlier, longer export leaves nothing below the new table, however far down: every row
// under the new sums row is emptied in the header's columns, to the end of the sheet; a cell right
// of them stays. With 495 records the sums take row 499, and the old row 500 is emptied too.
TEST_F(TotalExport, AnEarlierLongerExportLeavesNothingBelowTheNewTable) {
    auto& table = *t.data().arrTotal;
    const auto useRecords = [&](int records) {
        table.erase(table.begin() + 1, table.end() - 1);
        for (int i = 1; i <= records; ++i) table.insert(table.end() - 1, pipeRecord("R" + std::to_string(i), "1", "2", "3"));
        openTotal(t).Fill_Total_Table();
    };
    const std::string label = forms::toUtf8(language(t, 97));
    for (const int records : {5, 495}) {
        SCOPED_TRACE(records);
        log->cells.clear();
        useRecords(600);
        exportFromTheWindow();
        ASSERT_EQ(log->text("Q604"), label);
        // What the user typed far down, and right of the table.
        log->cells["A70000"] = std::string("typed");
        log->cells["T1048576"] = 1.0;
        log->cells["U600"] = 2.0;

        useRecords(records);
        exportFromTheWindow();
        const int sumsRow = records + 4;
        EXPECT_EQ(log->text(cellName(16, sumsRow)), label);
        EXPECT_EQ(log->text(cellName(1, records + 2)), "R" + std::to_string(records));
        for (const auto& [name, value] : log->cells) {
            const auto at = testing::parseCell(name);
            ASSERT_TRUE(at) << name;
            if (at->first <= 19) {
                EXPECT_LE(at->second, sumsRow) << name << " still holds " << SpreadsheetLog::show(value);
            }
        }
        EXPECT_EQ(log->number("U600"), 2.0);
    }
}

// A folder that bears the workbook's name is no workbook: the warning says the workbook was not
// found, as for a missing file.
TEST_F(TotalExport, TheWorkbookMustExistAndBeNamedXls) {
    enum class OnDisk { Nothing, File, Folder };
    struct Case {
        OnDisk onDisk;
        const char* asked;
        const char* warning;  // null: the export proceeds
    };
    for (const Case c : {Case{OnDisk::File, "TOTAL.XLS", nullptr}, Case{OnDisk::File, "total.xlsx", kNotXlsText},
                         Case{OnDisk::Nothing, "total.xls", kWorkbookMissingText},
                         Case{OnDisk::Folder, "total.xls", kWorkbookMissingText}}) {
        SCOPED_TRACE(::testing::Message() << c.asked << (c.onDisk == OnDisk::Folder ? " (a folder)" : ""));
        TestProgram own;
        auto ownLog = std::make_shared<SpreadsheetLog>();
        own.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(ownLog));
        own.removeFile("total.xls");
        if (c.onDisk == OnDisk::File) own.writeFile(c.asked, "workbook");
        if (c.onDisk == OnDisk::Folder) std::filesystem::create_directory(own.folder() / c.asked);
        own.start();
        Total& total = openTotal(own);
        std::vector<size_t> messagesAtCalls;
        ownLog->onCall = [&] { messagesAtCalls.push_back(own.runtime().messages().size()); };
        total.Xls_Export(QString::fromLatin1(c.asked));
        ownLog->onCall = nullptr;
        EXPECT_EQ(total.mousePointer(), forms::pointerDefault);
        if (c.warning == nullptr) {
            EXPECT_EQ(ownLog->callsStartingWith("open "), std::vector<std::string>{"open " + (own.folder() / c.asked).string()});
            EXPECT_TRUE(own.runtime().messages().empty());
        } else {
            // The spreadsheet program was reached and shown, then let go, before the warning:
            // no message had been shown at any of these calls.
            EXPECT_EQ(ownLog->calls, (std::vector<std::string>{"attach 20000", "app.visible 1", "release"}));
            EXPECT_EQ(messagesAtCalls, (std::vector<size_t>{0, 0, 0}));
            ASSERT_EQ(own.runtime().messages().size(), 1u);
            // It says which: no such file, or a file not named *.xls.
            EXPECT_EQ(own.runtime().messages()[0].text, warningAbout(c.warning, (own.folder() / c.asked).string()));
            EXPECT_EQ(own.runtime().messages()[0].title, QStringLiteral("Kalvano"));
            EXPECT_EQ(own.runtime().messages()[0].buttons, forms::MsgBoxButtons::Ok);
            EXPECT_EQ(own.runtime().messages()[0].icon, forms::MsgBoxIcon::Exclamation);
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
    EXPECT_EQ(log->calls[8], "clear A6:T6 and below");
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(total().mousePointer(), forms::pointerDefault);
}

// A workbook that cannot be opened, that opens read-only, or a program that stops answering or
// goes away while it opens it: the program is let go, then the user is told what happened, under
// the application's title. Why the workbook could not be had is read from what its folder and the
// file allow and from a lock file beside it.
TEST_F(TotalExport, AWorkbookThatCannotBeHadOrWrittenIsReported) {
    enum class Folder { AsItIs, NoNewFiles, LockFileBeside, FileReadOnly };
    struct Case {
        const char* name;
        bool openFails;
        bool readOnly;
        int lostAtCall;
        bool timesOut;
        Folder folder;
        const char* text;
    };
    for (const Case& c : {Case{"no workbook", true, false, -1, true, Folder::AsItIs, kNotAWorkbookText},
                          Case{"folder takes no new file", true, false, -1, true, Folder::NoNewFiles, kFolderReadOnlyText},
                          Case{"held by another user", true, false, -1, true, Folder::LockFileBeside, kWorkbookInUseText},
                          Case{"open read-only in Calc", false, true, -1, true, Folder::AsItIs, kOpenReadOnlyText},
                          Case{"file read-only", false, true, -1, true, Folder::FileReadOnly, kFileReadOnlyText},
                          Case{"no answer", false, false, 2, true, Folder::AsItIs, kStoppedAnsweringText},
                          Case{"closed", false, false, 2, false, Folder::AsItIs, kSpreadsheetClosedText}}) {
        SCOPED_TRACE(c.name);
        TestProgram own;
        own.writeFile("total.xls", "workbook");
        auto ownLog = std::make_shared<SpreadsheetLog>();
        ownLog->openFails = c.openFails;
        ownLog->readOnly = c.readOnly;
        ownLog->lostAtCall = c.lostAtCall;
        ownLog->timesOut = c.timesOut;
        own.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(ownLog));
        own.start();
        addRecords(own, {pipeRecord("A", "1", "2", "3")});
        Total& total = openTotal(own);
        if (c.folder == Folder::LockFileBeside) own.writeFile(".~lock.total.xls#", "Someone Else,else,otherhost,;");
        std::optional<Unwritable> unwritable;
        if (c.folder == Folder::NoNewFiles) unwritable.emplace(own.folder());
        if (c.folder == Folder::FileReadOnly) unwritable.emplace(own.folder() / "total.xls");
        ASSERT_TRUE(!unwritable || unwritable->made());
        std::vector<size_t> shownAtCall;
        ownLog->onCall = [&] { shownAtCall.push_back(own.runtime().messages().size()); };
        total.Toolbar1.userClickButton(QStringLiteral("ToExcel"));
        unwritable.reset();

        const std::string workbook = (own.folder() / "total.xls").string();
        EXPECT_EQ(ownLog->calls, (std::vector<std::string>{"attach 20000", "app.visible 1", "open " + workbook, "release"}));
        EXPECT_EQ(shownAtCall, (std::vector<size_t>{0, 0, 0, 0}));
        EXPECT_TRUE(ownLog->cells.empty());
        ASSERT_EQ(own.runtime().messages().size(), 1u);
        EXPECT_EQ(own.runtime().messages()[0].text, warningAbout(c.text, workbook));
        EXPECT_EQ(own.runtime().messages()[0].title, QStringLiteral("Kalvano"));
        EXPECT_EQ(own.runtime().messages()[0].icon, forms::MsgBoxIcon::Exclamation);
        EXPECT_EQ(total.mousePointer(), forms::pointerDefault);
    }
}

// The program stops answering, or goes away, at any call after the workbook is open: the export
// makes no further call, lets the program go and says which happened.
TEST_F(TotalExport, AProgramThatStopsAnsweringOrGoesAwayEndsTheExportWithTheWarning) {
    addRecords(t, {pipeRecord("A", "1", "2", "3"), sheetRecord("S", "7", "6", "5")});
    const size_t firstAfterOpen = 3, clear = 8;
    for (const bool timesOut : {true, false}) {
        for (size_t at = firstAfterOpen; at <= clear; ++at) {
            SCOPED_TRACE(::testing::Message() << (timesOut ? "no answer" : "closed") << " at call " << at);
            log->calls.clear();
            log->lostAtCall = static_cast<int>(at);
            log->timesOut = timesOut;
            const size_t shown = t.runtime().messages().size();
            exportFromTheWindow();
            ASSERT_EQ(log->calls.size(), at + 2);
            EXPECT_EQ(log->calls.back(), "release");
            if (at == clear) {
                EXPECT_EQ(log->calls[at], "clear A7:T7 and below");
            }
            ASSERT_EQ(t.runtime().messages().size(), shown + 1);
            EXPECT_EQ(t.runtime().messages().back().text,
                      QString::fromUtf8(timesOut ? kStoppedAnsweringText : kSpreadsheetClosedText));
            EXPECT_EQ(t.runtime().messages().back().title, QStringLiteral("Kalvano"));
            EXPECT_EQ(total().mousePointer(), forms::pointerDefault);
        }
    }
}

// No spreadsheet program reached: a module that is not there, none found or started, or one that
// never answers. The warning says which, under "No Excel connection", in these words.
TEST(TotalExportWithoutSpreadsheet, WarnsClearlyInsteadOfDoingNothing) {
    struct Case {
        const char* name;
        bool moduleMissing;
        bool timesOut;
        const char* text;
    };
    const char* const noneFound =
        "No spreadsheet program was found. LibreOffice Calc is needed for the export: it is not installed, or it "
        "could not be started. Nothing was exported.";
    const char* const noAnswer =
        "LibreOffice Calc did not answer within 20 seconds: it is busy or stopped, or it did not finish starting. "
        "Nothing was exported.";
    for (const Case& c : {Case{"module missing", true, false, noneFound},
                          Case{"none found or started", false, false, noneFound},
                          Case{"no answer in time", false, true, noAnswer}}) {
        SCOPED_TRACE(c.name);
        const bool moduleMissing = c.moduleMissing;
        TestProgram t;
        t.writeFile("total.xls", "workbook");
        auto log = std::make_shared<SpreadsheetLog>();
        if (moduleMissing) {
            t.program().setSpreadsheetModulePath(t.folder() / "no-such-module.so");
        } else {
            log->attachFails = true;
            log->timesOut = c.timesOut;
            t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        }
        t.start();
        Total& total = openTotal(t);
        std::vector<int16_t> pointers;
        log->onCall = [&] { pointers.push_back(total.mousePointer()); };
        total.Toolbar1.userClickButton(QStringLiteral("ToExcel"));

        ASSERT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.runtime().messages()[0].text, QString::fromUtf8(c.text));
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
    ASSERT_NE(t.loaded(windows::kTotal), nullptr);
    EXPECT_EQ(t.loaded(windows::kTotal)->mousePointer(), forms::pointerDefault);
}

// A dew-point workbook that cannot be opened is named in a warning that says why; a spreadsheet
// program that stops answering, or goes away, while it opens the workbook is said to have done
// so, whatever the file is.
TEST(DewPointExport, AWorkbookThatCannotBeOpenedIsReportedWithWhy) {
    struct Case {
        const char* name;
        bool onDisk;
        int lostAtCall;  // the open is call 1
        bool timesOut;
        const char* text;
    };
    for (const Case& c : {Case{"no file", false, -1, false, kWorkbookMissingText},
                          Case{"a file Calc cannot read", true, -1, false, kNotAWorkbookText},
                          Case{"no answer while it opens", true, 1, true, kStoppedAnsweringText},
                          Case{"closed while it opens", true, 1, false, kSpreadsheetClosedText}}) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        auto log = std::make_shared<SpreadsheetLog>();
        log->openFails = c.lostAtCall < 0;
        log->lostAtCall = c.lostAtCall;
        log->timesOut = c.timesOut;
        t.program().setSpreadsheetConnector(std::make_unique<RecordingConnector>(log));
        if (c.onDisk) {
            std::filesystem::create_directories(t.folder() / "xls");
            t.writeFile("xls/Empty.xls", "not a workbook");
        }
        t.start();
        t.morvo().DauwPunt_export();
        const std::string path = (t.folder() / "xls" / "Empty.xls").string();
        EXPECT_EQ(log->calls, (std::vector<std::string>{"attach 20000", "open " + path, "release"}));
        ASSERT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.runtime().messages()[0].text, warningAbout(c.text, path));
        EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("Kalvano"));
        EXPECT_FALSE(log->has("A1"));
    }
}

}  // namespace
}  // namespace kalvano
