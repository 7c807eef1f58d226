// The exports of the real program into a real Calc: what the sheet holds afterwards is read back
// from the office.
#include "tests/support/calc_fixture.h"
#include "tests/support/totals_fixture.h"
#include "tests/support/unwritable.h"

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"

#include "program/spreadsheet_session.h"

#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace kalvano::testing {
namespace {

using namespace spreadsheet;
using Kind = CellContent::Kind;

class CalcExport : public ::testing::Test {
protected:
    void SetUp() override {
        if (calcOffice() == nullptr)
            GTEST_SKIP() << "LibreOffice Calc is not installed";
        chooseLocale();
        t.start();
        t.program().setSpreadsheetConnector(calcOffice()->connector());
    }
    void TearDown() override {
        if (calcOffice() != nullptr)
            calcOffice()->closeAll();
    }

    virtual void chooseLocale() {}
    std::string workbook() const { return (t.folder() / "total.xls").string(); }

    CellContent cell(const std::string& name) {
        auto content = calcOffice()->cell(workbook(), 1, name);
        EXPECT_TRUE(content) << name;
        return content.value_or(CellContent{});
    }
    std::string text(const std::string& name) { return cell(name).text; }
    double number(const std::string& name) {
        const CellContent c = cell(name);
        EXPECT_EQ(c.kind, Kind::Number) << name << " holds \"" << c.text << "\"";
        return c.number;
    }
    bool empty(const std::string& name) { return cell(name).kind == Kind::Empty; }

    // The export button of the totals window.
    void exportTotals() {
        clickExport();
        EXPECT_TRUE(t.runtime().messages().empty());
    }
    void clickExport() { openTotal(t).Toolbar1_ButtonClick({QStringLiteral("ToExcel"), {}, {}, 0}); }
    // The one message shown since `before` messages, a warning under that title.
    QString warningSince(size_t before, const QString& title = QStringLiteral("Kalvano")) {
        const auto& messages = t.runtime().messages();
        EXPECT_EQ(messages.size(), before + 1);
        if (messages.size() != before + 1) return {};
        EXPECT_EQ(messages.back().icon, forms::MsgBoxIcon::Exclamation);
        EXPECT_EQ(messages.back().title, title);
        return messages.back().text;
    }
    // A warning's text about the workbook.
    QString about(const char* text) { return QString::fromUtf8(text).arg(QString::fromStdString(workbook())); }

    // Row `row` holds the record's fields from column B on, column A and the cells after the last
    // field empty.
    void expectRecord(int row, const std::string& record) {
        const auto fields = splitAt(record, '\t');
        const std::string r = std::to_string(row);
        EXPECT_TRUE(empty("A" + r));
        for (size_t x = 1; x < fields.size(); ++x)
            EXPECT_EQ(text(cellName(static_cast<int>(x), row)), fields[x]) << cellName(static_cast<int>(x), row);
        EXPECT_TRUE(empty(cellName(static_cast<int>(fields.size()), row)));
    }

    // The label in the first of four columns from `firstColumn` on, the three sums after it.
    void expectSums(int firstColumn, int row, double gas, double oil, double electricity) {
        EXPECT_EQ(text(cellName(firstColumn, row)), language(t, 97).toStdString());
        const double sums[] = {gas, oil, electricity};
        for (int k = 0; k < 3; ++k) {
            auto c = cell(cellName(firstColumn + 1 + k, row));
            EXPECT_EQ(c.kind, Kind::Number) << cellName(firstColumn + 1 + k, row);
            EXPECT_DOUBLE_EQ(c.number, sums[k]) << cellName(firstColumn + 1 + k, row);
        }
    }

    TestProgram t;
};

TEST_F(CalcExport, TwoPipeRecordsThenASecondExportOverTheSameCells) {
    const std::string a = pipeRecord("Pipe A", "1.5", "2", "10"), b = pipeRecord("Pipe B", "2.25", "3", "20.5");
    addRecords(t, {a, b});
    exportTotals();

    // Row 1: the titles, bold, behind an empty A1.
    const auto titles = splitAt(t.data().arrTotal->front(), '~');
    ASSERT_EQ(titles.size(), 20u);
    EXPECT_TRUE(empty("A1"));
    for (int x = 1; x <= 19; ++x) {
        auto c = cell(cellName(x, 1));
        EXPECT_EQ(c.text, titles[static_cast<size_t>(x)]) << cellName(x, 1);
        EXPECT_TRUE(c.bold) << cellName(x, 1);
    }
    EXPECT_TRUE(cell("A1").bold);
    EXPECT_FALSE(cell("B3").bold);
    for (const char* blank : {"B2", "T2", "B5", "T5", "U1"})
        EXPECT_TRUE(empty(blank)) << blank;
    expectRecord(3, a);
    expectRecord(4, b);
    expectSums(16, 6, 3.75, 5, 30.5);  // Q6, R6:T6

    // The second export, with the first record deleted and the grid filled again, goes into the
    // same workbook: everything from row 1 to 500 is written afresh.
    auto& table = *t.data().arrTotal;
    table.erase(table.begin() + 1);
    openTotal(t).Fill_Total_Table();
    exportTotals();
    EXPECT_EQ(calcOffice()->documentsOpenFrom(workbook()), 1);
    expectRecord(3, b);
    EXPECT_TRUE(empty("B4"));
    expectSums(16, 5, 2.25, 3, 20.5);
    for (const char* cleared : {"Q6", "R6", "S6", "T6"})
        EXPECT_TRUE(empty(cleared)) << cleared;

    // The user closed the workbook in Calc since: the next export opens it again and fills it.
    ASSERT_TRUE(calcOffice()->closeAll());
    ASSERT_EQ(calcOffice()->documentsOpenFrom(workbook()), 0);
    exportTotals();
    EXPECT_EQ(calcOffice()->documentsOpenFrom(workbook()), 1);
    expectRecord(3, b);
    expectSums(16, 5, 2.25, 3, 20.5);
    EXPECT_TRUE(cell("B1").bold);
}

// An earlier, longer export, then a shorter one: every row below the new sums row is emptied in
// the header's columns, down to the sheet's last row; a comment and a cell right of them stay.
// With 495 records the sums take row 499 and the old row 500 goes too.
TEST_F(CalcExport, AnEarlierLongerExportLeavesNothingBelowTheNewTable) {
    auto& table = *t.data().arrTotal;
    const auto useRecords = [&](int records) {
        table.erase(table.begin() + 1, table.end() - 1);
        for (int i = 1; i <= records; ++i)
            table.insert(table.end() - 1, pipeRecord("Pipe " + std::to_string(i), "1", "2", std::to_string(i)));
        openTotal(t).Fill_Total_Table();
    };
    for (const int records : {5, 495}) {
        SCOPED_TRACE(records);
        useRecords(600);
        exportTotals();
        ASSERT_EQ(text("B602"), "Pipe 600");
        ASSERT_EQ(text("Q604"), language(t, 97).toStdString());
        // What the user put in far below, beside the table and as a comment, through a connection
        // of its own.
        auto calc = calcOffice()->connector()->attachOrStart(std::chrono::seconds(20));
        ASSERT_TRUE(calc);
        auto book = calc->open(workbook());
        ASSERT_TRUE(book && book->selectSheet(1));
        ASSERT_TRUE(book->setValue("A70000", std::string("typed")));
        ASSERT_TRUE(book->setValue("T1048576", 1.0));
        ASSERT_TRUE(book->setValue("U600", 2.0));
        ASSERT_TRUE(calcOffice()->addComment(workbook(), 1, "C600", "a note"));

        useRecords(records);
        exportTotals();
        const int sumsRow = records + 4;
        expectRecord(records + 2, pipeRecord("Pipe " + std::to_string(records), "1", "2", std::to_string(records)));
        EXPECT_EQ(text(cellName(16, sumsRow)), language(t, 97).toStdString());
        for (int row : {sumsRow + 1, 500, 501, 602, 604, 70000, 1048576})
            for (int x : {0, 1, 2, 16, 19})
                EXPECT_TRUE(row <= sumsRow || empty(cellName(x, row))) << cellName(x, row);
        EXPECT_EQ(cell("C600").comment, "a note");
        EXPECT_DOUBLE_EQ(number("U600"), 2.0);
        ASSERT_TRUE(calcOffice()->closeAll());
    }
}

TEST_F(CalcExport, ASheetRecordLastKeepsTheSumsUnderTheirTitles) {
    const std::string pipe = pipeRecord("Pipe", "1", "2", "3"), sheet = sheetRecord("Sheet", "4", "5", "6");
    addRecords(t, {pipe, sheet});
    exportTotals();
    expectRecord(3, pipe);
    expectRecord(4, sheet);
    EXPECT_TRUE(empty("I4"));  // the sheet has no diameter
    EXPECT_EQ(text("T4"), "6");
    // Q6, then R6:T6: gas 1 + 4, oil 2 + 5, electricity 3 + 6.
    EXPECT_TRUE(empty("P6"));
    expectSums(16, 6, 5, 7, 9);
}

// A steel pipe, a flat sheet and a copper pipe typed into the main window of a session with a
// decimal comma, the comma key typing the boxes' point.
class CalcExportInCommaFormat : public CalcExport {
protected:
    void chooseLocale() override { t.useCommaLocale(); }
};

TEST_F(CalcExportInCommaFormat, TypedFiguresAreTheirNumbersAndEachSumAddsItsOwnColumn) {
    addTyped(t, {{SteelPipe, "22,5", "15,5", "30,5", "60,3", "10"},
                 {FlatSheet, "45,5", "12,5", "20,5"},
                 {CopperPipe, "60,5", "10,5", "13,5", "21,3"}});
    exportTotals();

    // The steel pipe: boxes and product λ (written with a point) and result labels (written
    // with a comma) as the numbers the window showed.
    EXPECT_DOUBLE_EQ(number("F3"), 22.5);
    EXPECT_DOUBLE_EQ(number("G3"), 15.5);
    EXPECT_DOUBLE_EQ(number("H3"), 30.5);
    EXPECT_DOUBLE_EQ(number("I3"), 60.3);
    EXPECT_DOUBLE_EQ(number("J3"), 0.038);
    EXPECT_DOUBLE_EQ(number("D3"), 0.035);
    EXPECT_DOUBLE_EQ(number("O3"), 1.8);
    EXPECT_EQ(text("P3"), "88%");
    EXPECT_DOUBLE_EQ(number("T3"), 89.59);
    // The sheet: no diameter, its product λ and figures in the pipes' columns.
    EXPECT_TRUE(empty("I4"));
    EXPECT_DOUBLE_EQ(number("J4"), 0.038);
    EXPECT_DOUBLE_EQ(number("R4"), 276.59);
    EXPECT_DOUBLE_EQ(number("I5"), 21.3);

    // Row 7: the label in Q, and each sum that of its own column's figures.
    EXPECT_TRUE(empty("B6"));
    EXPECT_TRUE(empty("P7"));
    EXPECT_EQ(text("Q7"), language(t, 97).toStdString());
    const double sums[] = {301.76, 239.97, 2923.73};
    for (int k = 0; k < 3; ++k) {
        const std::string column(1, static_cast<char>('R' + k));
        const double sum = number(column + "7");
        EXPECT_NEAR(sum, number(column + "3") + number(column + "4") + number(column + "5"), 1e-9) << column;
        EXPECT_NEAR(sum, sums[k], 1e-9) << column;
    }
}

TEST_F(CalcExport, TheDewPointTableIntoTheEmptyWorkbook) {
    std::filesystem::create_directory(t.folder() / "xls");
    std::filesystem::copy_file(std::filesystem::path(KALVANO_PROGRAM_FOLDER) / "xls" / "Empty.xls",
                               t.folder() / "xls" / "Empty.xls");
    Morvo& morvo = t.morvo();
    morvo.DauwPunt_export();
    EXPECT_TRUE(t.runtime().messages().empty());

    const std::string path = (t.folder() / "xls" / "Empty.xls").string();
    const auto number = [&](int x, int row) {
        auto c = calcOffice()->cell(path, 1, cellName(x, row));
        EXPECT_TRUE(c && c->kind == Kind::Number) << cellName(x, row);
        return c ? c->number : -1e9;
    };
    for (int i = 1; i <= 24; ++i) {
        for (int j = 1; j <= 16; ++j)
            EXPECT_DOUBLE_EQ(number(j - 1, i), morvo.dew.arrDewPoint[static_cast<size_t>(i)][static_cast<size_t>(j)])
                << cellName(j - 1, i);
        EXPECT_DOUBLE_EQ(number(16, i), i);
    }
    for (int j = 1; j <= 16; ++j)
        EXPECT_DOUBLE_EQ(number(j - 1, 25), j);
    auto after = calcOffice()->cell(path, 1, "R1");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->kind, Kind::Empty);
}

// A window that counts its paints.
class PaintProbe : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The module's connector, with the time limit the test chooses in place of the program's while
// it is set.
class CappedConnector : public Connector {
public:
    explicit CappedConnector(std::unique_ptr<Connector> connector) : m_connector(std::move(connector)) {}
    std::unique_ptr<SpreadsheetProgram> attachOrStart(std::chrono::milliseconds timeout) override {
        return m_connector->attachOrStart(cap.count() > 0 ? std::min(timeout, cap) : timeout);
    }
    bool timedOut() const override { return m_connector->timedOut(); }
    void whileWaiting(std::function<void()> pump) override { m_connector->whileWaiting(std::move(pump)); }

    std::chrono::milliseconds cap{0};

private:
    std::unique_ptr<Connector> m_connector;
};

// An office that accepts the connection but never answers (stopped): the export gives up at the
// time limit with the warning that it did not answer, the windows repaint meanwhile, and once
// the office runs again the next export of the same connector works. The stopped office is given
// 2 s instead of 20; the export after it has the program's own limit, as a user's would.
TEST_F(CalcExport, AStoppedOfficeEndsTheExportWithTheWarningAndALaterExportWorks) {
    const long office = calcOffice()->processGroup();
    ASSERT_GT(office, 0);
    auto options = sharedOfficeOptions();
    options.attachOnly = true;
    auto capped = std::make_unique<CappedConnector>(calcConnector(options));
    CappedConnector& connector = *capped;
    connector.cap = std::chrono::seconds(2);
    t.program().setSpreadsheetConnector(std::move(capped));
    const std::string record = pipeRecord("Pipe", "1", "2", "3");
    addRecords(t, {record});
    openTotal(t);

    PaintProbe probe;
    probe.show();
    QCoreApplication::processEvents();
    bool exporting = false;
    int paintsWhileExporting = 0;
    QTimer::singleShot(0, &probe, [&] {
        probe.repaint();
        if (exporting) paintsWhileExporting = probe.paints;
    });
    const ResumeOffice resume{office};
    ASSERT_TRUE(stopOffice(office));
    exporting = true;
    clickExport();
    exporting = false;
    EXPECT_EQ(warningSince(0, QStringLiteral("No Excel connection")), QString::fromUtf8(kNoAnswerText));
    EXPECT_GT(paintsWhileExporting, 0);
    EXPECT_EQ(openTotal(t).mousePointer(), forms::pointerDefault);

    resumeOffice(office);
    connector.cap = std::chrono::milliseconds(0);
    clickExport();
    EXPECT_EQ(t.runtime().messages().size(), 1u);
    expectRecord(3, record);

    // Stopped again while the connection of that export is kept: the same warning; resumed, the
    // next export works again.
    connector.cap = std::chrono::seconds(2);
    ASSERT_TRUE(stopOffice(office));
    clickExport();
    EXPECT_EQ(warningSince(1, QStringLiteral("No Excel connection")), QString::fromUtf8(kNoAnswerText));
    resumeOffice(office);
    connector.cap = std::chrono::milliseconds(0);
    const std::string second = pipeRecord("Second", "4", "5", "6");
    addRecords(t, {second});
    clickExport();
    EXPECT_EQ(t.runtime().messages().size(), 2u);
    expectRecord(4, second);
}

// A workbook that cannot be opened or written: ours asks nothing, writes nothing, and says why.
// Held open by another office (another profile); in a folder that takes no new file, where Calc
// cannot put its lock file; a file Calc can only open read-only (made immutable when we run as
// root, whom a mode without write permission does not stop), and the same workbook again once
// the file may be written, still open read-only in Calc; a file that is no workbook.
TEST_F(CalcExport, AWorkbookThatCannotBeOpenedOrWrittenIsReportedWithWhatHappened) {
    addRecords(t, {pipeRecord("Pipe", "1", "2", "3")});
    const auto nothingWritten = [&] {
        const auto b3 = calcOffice()->cell(workbook(), 1, "B3");
        return !b3 || b3->kind == Kind::Empty;
    };

    {
        SCOPED_TRACE("held by another office");
        QTemporaryDir profile;
        auto other = startOtherOffice("_other", profile);
        ASSERT_TRUE(other);
        auto otherCalc = other->connector()->attachOrStart(std::chrono::seconds(20));
        ASSERT_TRUE(otherCalc);
        ASSERT_TRUE(otherCalc->open(workbook()));
        clickExport();
        EXPECT_EQ(warningSince(0), about(kWorkbookInUseText));
        EXPECT_EQ(calcOffice()->documentsOpenFrom(workbook()), 0);
        otherCalc.reset();
        other->end();
        // Its lock file too, should it have been killed rather than ended.
        std::filesystem::remove(t.folder() / ".~lock.total.xls#");
    }
    {
        SCOPED_TRACE("folder takes no new file");
        Unwritable folder(t.folder());
        ASSERT_TRUE(folder.made());
        clickExport();
        EXPECT_EQ(warningSince(1), about(kFolderReadOnlyText));
        EXPECT_EQ(calcOffice()->documentsOpenFrom(workbook()), 0);
    }
    {
        SCOPED_TRACE("file read-only");
        Unwritable file(workbook());
        ASSERT_TRUE(file.made());
        clickExport();
        EXPECT_EQ(warningSince(2), about(kFileReadOnlyText));
        EXPECT_EQ(calcOffice()->readOnly(workbook()), true);
        EXPECT_TRUE(nothingWritten());
    }
    {
        SCOPED_TRACE("open read-only in Calc");
        clickExport();
        EXPECT_EQ(warningSince(3), about(kOpenReadOnlyText));
        EXPECT_TRUE(nothingWritten());
        ASSERT_TRUE(calcOffice()->closeAll());
    }
    {
        SCOPED_TRACE("no workbook");
        t.writeFile("total.xls", "Product;Gas\nPipe;1\n");
        clickExport();
        EXPECT_EQ(warningSince(4), about(kNotAWorkbookText));
        EXPECT_EQ(calcOffice()->documentsOpenFrom(workbook()), 0);
    }
}

// A workbook with a macro bound to its load event: the export opens it without running it.
TEST_F(CalcExport, AMacroThatWouldRunOnLoadNeverRuns) {
    const auto trace = t.folder() / "macro-ran";
    ASSERT_TRUE(calcOffice()->saveWorkbookRunningOnLoad(
        workbook(), "Sub Main\n  Open \"" + trace.string() + "\" For Output As #1\n  Print #1, \"ran\"\n  Close #1\nEnd Sub\n"));
    const std::string record = pipeRecord("Pipe", "1", "2", "3");
    addRecords(t, {record});
    exportTotals();
    expectRecord(3, record);
    EXPECT_FALSE(std::filesystem::exists(trace));
}

}  // namespace
}  // namespace kalvano::testing
