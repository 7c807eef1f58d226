// The exports of the real program into a real Calc: what the sheet holds afterwards is read back
// from the office.
#include "tests/support/calc_fixture.h"
#include "tests/support/totals_fixture.h"

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"

#include "program/spreadsheet_session.h"

#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <signal.h>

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
    // The one message shown since `before` messages.
    QString warningSince(size_t before) {
        const auto& messages = t.runtime().messages();
        EXPECT_EQ(messages.size(), before + 1);
        if (messages.size() != before + 1) return {};
        EXPECT_EQ(messages.back().icon, forms::MsgBoxIcon::Exclamation);
        EXPECT_EQ(messages.back().title, QStringLiteral("No Excel connection"));
        return messages.back().text;
    }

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

// An office that accepts the connection but never answers (stopped): the export gives up at the
// time limit with the warning that no program answered, the windows repaint meanwhile, and once
// the office runs again the next export works.
TEST_F(CalcExport, AStoppedOfficeEndsTheExportWithTheWarningAndALaterExportWorks) {
    const pid_t office = static_cast<pid_t>(calcOffice()->processGroup());
    ASSERT_GT(office, 0);
    auto options = sharedOfficeOptions();
    options.attachOnly = true;
    options.timeLimit = std::chrono::seconds(2);
    t.program().setSpreadsheetConnector(calcConnector(options));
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
    struct Resume {
        pid_t group;
        ~Resume() { ::kill(-group, SIGCONT); }
    } resume{office};
    ASSERT_EQ(::kill(-office, SIGSTOP), 0);
    exporting = true;
    clickExport();
    exporting = false;
    EXPECT_EQ(warningSince(0), QString::fromUtf8(kNoSpreadsheetText));
    EXPECT_GT(paintsWhileExporting, 0);
    EXPECT_EQ(openTotal(t).mousePointer(), forms::pointerDefault);

    ::kill(-office, SIGCONT);
    clickExport();
    EXPECT_EQ(t.runtime().messages().size(), 1u);
    expectRecord(3, record);
}

// The workbook held open by another office (another profile): ours asks nothing, nothing is
// written, and the user is told.
TEST_F(CalcExport, AWorkbookHeldByAnotherOfficeIsReported) {
    QTemporaryDir profile;
    auto other = startOtherOffice("_other", profile);
    ASSERT_TRUE(other);
    auto otherCalc = other->connector()->attachOrStart(std::chrono::seconds(20));
    ASSERT_TRUE(otherCalc);
    ASSERT_TRUE(otherCalc->open(workbook()));

    addRecords(t, {pipeRecord("Pipe", "1", "2", "3")});
    clickExport();
    EXPECT_EQ(warningSince(0), QString::fromUtf8(kWorkbookNotOpenedText).arg(QString::fromStdString(workbook())));
    EXPECT_EQ(calcOffice()->documentsOpenFrom(workbook()), 0);
    otherCalc.reset();
    other->end();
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
