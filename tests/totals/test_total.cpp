// The totals window: the grid and the totals line, deleting rows by dragging over them, its
// placement, activation and sizing.

#include "tests/support/grid_view.h"
#include "tests/support/totals_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace kalvano {
namespace {

using testing::addRecords;
using testing::addSteelSheetCopper;
using testing::GridCell;
using testing::highlightedRows;
using testing::language;
using testing::openTotal;
using testing::pipeRecord;
using testing::recordNames;
using testing::sheetRecord;
using testing::TestProgram;

// The totals line with the three sums as given.
QString totalsLine(TestProgram& t, const QString& gas, const QString& oil, const QString& electricity) {
    return language(t, 97) + "   " + language(t, 89) + " = " + gas + "   " + language(t, 90) + " = " + oil + "   " +
           language(t, 91) + " = " + electricity;
}

TEST(TotalGrid, HeaderOnlyShowsTheTitleRowAndZeroSums) {
    TestProgram t;
    t.start();
    Total& total = openTotal(t);

    EXPECT_EQ(total.grdResult.rows(), 1);
    ASSERT_EQ(total.grdResult.cols(), 20);
    EXPECT_EQ(total.grdResult.colWidth(0), 300.0f);
    EXPECT_EQ(total.grdResult.colWidth(19), 2000.0f);
    EXPECT_EQ(total.grdResult.textMatrix(0, 0), QString());
    EXPECT_EQ(total.grdResult.textMatrix(0, 1), language(t, 81));
    EXPECT_EQ(total.grdResult.textMatrix(0, 15), language(t, 29) + " %");

    const QString line = totalsLine(t, "0", "0", "0");
    EXPECT_EQ(total.Label1.caption(), line);
    EXPECT_EQ(total.Label1.width(), 90.0f * static_cast<float>(line.size()));
    // Untouched sums stay the integer 0 that the export writes.
    EXPECT_TRUE(std::holds_alternative<int16_t>(t.data().varSumGas));
    EXPECT_EQ(total.grdResult.font().size, 8.0f);
    EXPECT_TRUE(total.Label1.font().bold);
}

TEST(TotalGrid, CommaLocaleSumsTheLastThreeColumns) {
    TestProgram t;
    t.useCommaLocale();
    t.start();
    // Gas 1,50 + 2,25; no oil at all (cleared results); electricity with a group separator.
    addRecords(t, {pipeRecord("A", "1,50", "", "1.000,5"), pipeRecord("B", "2,25", "", "2"),
                   pipeRecord("C", "", "", "")});
    Total& total = openTotal(t);

    EXPECT_EQ(total.grdResult.rows(), 4);
    EXPECT_EQ(total.grdResult.textMatrix(1, 17), QStringLiteral("1,50"));
    EXPECT_EQ(total.Label1.caption(), totalsLine(t, "3,75", "0", "1002,5"));
    EXPECT_EQ(std::get<double>(t.data().varSumGas), 3.75);
    EXPECT_TRUE(std::holds_alternative<int16_t>(t.data().varSumOil));
}

// A steel pipe, a flat sheet and a copper pipe added in the main window: every figure stands
// under its own title, the sheet's diameter cell is empty, and each sum adds its own column.
TEST(TotalGrid, PipeSheetAndPipeStandUnderTheirTitlesAndSumTheirOwnColumns) {
    struct Case {
        bool comma;
        QStringList gas, oil, electricity;
        QString line;
    };
    const Case cases[] = {
        {false, {"98.39", "546.74", "4.39"}, {"78.24", "434.80", "3.49"}, {"953.28", "5297.31", "42.50"},
         "649.52|516.53|6293.09"},
        {true, {"98,39", "546,74", "4,39"}, {"78,24", "434,80", "3,49"}, {"953,28", "5297,31", "42,50"},
         "649,52|516,53|6293,09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comma ? "comma locale" : "point locale");
        TestProgram t;
        if (c.comma) t.useCommaLocale();
        t.start();
        addSteelSheetCopper(t);
        Total& total = openTotal(t);
        const forms::Grid& grid = total.grdResult;

        ASSERT_EQ(grid.rows(), 4);
        ASSERT_EQ(grid.cols(), 20);
        EXPECT_EQ(grid.textMatrix(0, 8), language(t, 21));
        EXPECT_EQ(grid.textMatrix(0, 9), language(t, 36));
        const QStringList types{"Steel pipe", "Flat sheet", "Copper pipe"}, diameters{"60.3", "", "6"};
        for (int row = 1; row <= 3; ++row) {
            const int k = row - 1;
            EXPECT_EQ(grid.textMatrix(row, 2), types[k]) << row;
            EXPECT_EQ(grid.textMatrix(row, 5), QStringLiteral("80")) << row;
            EXPECT_EQ(grid.textMatrix(row, 8), diameters[k]) << row;
            EXPECT_EQ(grid.textMatrix(row, 9), QStringLiteral("0.038")) << row;
            EXPECT_EQ(grid.textMatrix(row, 17), c.gas[k]) << row;
            EXPECT_EQ(grid.textMatrix(row, 18), c.oil[k]) << row;
            EXPECT_EQ(grid.textMatrix(row, 19), c.electricity[k]) << row;
        }
        const QStringList sums = c.line.split(QLatin1Char('|'));
        EXPECT_EQ(total.Label1.caption(), totalsLine(t, sums[0], sums[1], sums[2]));
    }
}

// A table of one sheet record sums its own gas, oil and electricity.
TEST(TotalGrid, ASheetRecordAloneSumsItsOwnFigures) {
    TestProgram t;
    t.start();
    addRecords(t, {sheetRecord("S", "7.74", "6.15", "74.97")});
    Total& total = openTotal(t);
    EXPECT_EQ(total.grdResult.textMatrix(1, 8), QString());
    EXPECT_EQ(total.grdResult.textMatrix(1, 19), QStringLiteral("74.97"));
    EXPECT_EQ(total.Label1.caption(), totalsLine(t, "7.74", "6.15", "74.97"));
}

TEST(TotalGrid, ActivationRefillsWithTheRecordsAddedMeanwhile) {
    TestProgram t;
    t.start();
    Total& total = openTotal(t);
    EXPECT_FALSE(total.blnSkipRefill);  // the first activation only cleared it
    addRecords(t, {pipeRecord("A", "1", "2", "3")});
    EXPECT_EQ(total.grdResult.rows(), 1);

    t.program().activate(t.morvo());
    total.show();
    EXPECT_EQ(total.grdResult.rows(), 2);
    EXPECT_EQ(total.Label1.caption(), totalsLine(t, "1", "2", "3"));

    // A table without its header leaves the grid as it was; the activation after that one
    // closes the window.
    t.data().arrTotal = std::vector<std::string>{std::string()};
    t.program().activate(t.morvo());
    total.show();
    EXPECT_TRUE(total.blnNoData);
    EXPECT_EQ(total.grdResult.rows(), 2);
    t.program().activate(t.morvo());
    total.show();
    EXPECT_EQ(t.loaded(windows::kTotal), nullptr);
}

TEST(TotalWindow, PlacedFromTheMainWindow) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.setLeft(300);
    m.setTop(450);
    m.setWidth(12000);
    m.setHeight(9000);
    Total& total = openTotal(t);
    EXPECT_EQ(total.left(), 1900.0f);
    EXPECT_EQ(total.top(), 2250.0f);
    EXPECT_EQ(total.width(), 10200.0f);
    EXPECT_EQ(total.height(), 6000.0f);
    EXPECT_EQ(total.Label1.font().name, forms::toQString(t.data().arrLangFont[0]));
}

TEST(TotalWindow, ResizeMovesTheStripUnderTheGridOrOnlyStretchesIt) {
    TestProgram t;
    t.start();
    Total& total = openTotal(t);
    total.setWidth(9000);
    total.setHeight(3000);
    // The frame (4 pixels on each side, 27 above) takes 120 twips of the outer width and 465 of
    // the outer height: the grid ends at the client area's right edge, and high enough for the
    // totals line (30 + 285 twips into the strip) to show whole.
    ASSERT_EQ(total.scaleWidth(), 8880.0f);
    ASSERT_EQ(total.scaleHeight(), 2535.0f);
    EXPECT_EQ(total.grdResult.width(), 8760.0f);
    EXPECT_EQ(total.grdResult.height(), 2535.0f - 480.0f - 315.0f);
    EXPECT_EQ(total.picTotal.top(), 2535.0f - 315.0f);
    EXPECT_EQ(total.picTotal.top() + total.Label1.top() + total.Label1.height(), total.scaleHeight());
    EXPECT_EQ(total.picTotal.width(), 8880.0f);
    EXPECT_EQ(total.picTotal.height(), 700.0f);

    // Below 1620 twips the grid keeps its size and place; only the strip follows the width.
    total.setHeight(1600);
    total.setWidth(7000);
    EXPECT_EQ(total.grdResult.width(), 8760.0f);
    EXPECT_EQ(total.grdResult.height(), 1740.0f);
    EXPECT_EQ(total.picTotal.top(), 2220.0f);
    EXPECT_EQ(total.picTotal.width(), 6880.0f);
    EXPECT_EQ(total.picTotal.height(), 700.0f);
}

// Records R1 to R5; record n has the figure n in its last three columns.
void addFiveRecords(TestProgram& t) {
    addRecords(t, {pipeRecord("R1", "1", "1", "1"), pipeRecord("R2", "2", "2", "2"), pipeRecord("R3", "3", "3", "3"),
                   pipeRecord("R4", "4", "4", "4"), pipeRecord("R5", "5", "5", "5")});
}

class TotalDelete : public ::testing::Test {
protected:
    void SetUp() override {
        t.start();
        addFiveRecords(t);
        t.morvo().Form_Activate();  // the main window shows its ways to the totals
        total = &openTotal(t);
    }
    const forms::MessageBoxRequest& lastQuestion() { return t.runtime().messages().back(); }
    TestProgram t;
    Total* total = nullptr;
};

TEST(TotalDeleteDrag, DragOverRowsEitherWayAsksForTheirCountAndYesDeletesThem) {
    struct Case {
        int fromRow, fromCol, toRow, toCol;
        const char* question;
        QStringList kept;
        int currentRow;  // the row above the deleted block
        const char* sum;
    };
    const Case cases[] = {
        // Upwards from a cell, and downwards over the row-picking column.
        {4, 3, 2, 5, "Delete 3 Records", {"R1", "R5"}, 1, "6"},
        {2, 0, 4, 0, "Delete 3 Records", {"R1", "R5"}, 1, "6"},
        // All but the last record: one record remains, and the window stays with it.
        {1, 0, 4, 0, "Delete 4 Records", {"R5"}, 0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.fromRow << " to " << c.toRow);
        TestProgram t;
        t.start();
        addFiveRecords(t);
        Total& total = openTotal(t);
        t.runtime().answer(forms::MsgBoxResult::Yes);
        total.grdResult.userDrag(c.fromRow, c.fromCol, c.toRow, c.toCol);

        ASSERT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.runtime().messages()[0].text, QString::fromLatin1(c.question));
        EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("Kalvano"));
        EXPECT_EQ(t.runtime().messages()[0].buttons, forms::MsgBoxButtons::YesNo);
        EXPECT_EQ(recordNames(t), c.kept);
        EXPECT_EQ(t.data().arrTotal->size(), static_cast<size_t>(c.kept.size()) + 2);
        EXPECT_TRUE(t.data().arrTotal->back().empty());
        ASSERT_NE(t.loaded(windows::kTotal), nullptr);
        EXPECT_EQ(total.grdResult.rows(), c.kept.size() + 1);
        EXPECT_EQ(total.grdResult.textMatrix(static_cast<int>(c.kept.size()), 1), QStringLiteral("R5"));
        EXPECT_EQ(total.grdResult.row(), c.currentRow);
        EXPECT_EQ(total.grdResult.col(), 0);
        const QString sum = QString::fromLatin1(c.sum);
        EXPECT_EQ(total.Label1.caption(), totalsLine(t, sum, sum, sum));
    }
}

// The mouse on the grid's widget: while it selects, the rows it has swept are highlighted whole,
// and the question counts exactly those rows; Yes removes them and No keeps them all.
TEST(TotalDeleteMouse, TheHighlightedRowsAreTheRowsCountedAndDeleted) {
    struct Case {
        const char* what;
        std::vector<GridCell> path;  // pressed on the first cell, moved over the others, released on the last
        const char* highlighted;     // while the button is held
        const char* question;        // nullptr: nothing is asked
        const char* afterNo;         // highlighted once No has answered
        QStringList keptAfterYes;
        const char* afterYes;
    };
    const Case cases[] = {
        {"up from row 4 straight to row 2", {{4, 3}, {2, 5}}, "2 3 4", "Delete 3 Records", "4", {"R1", "R5"}, "1"},
        {"down from row 2 over row 3 to row 4", {{2, 5}, {3, 5}, {4, 3}}, "2 3 4", "Delete 3 Records", "2", {"R1", "R5"}, "1"},
        {"a click on one row", {{3, 3}}, "3", "Delete 1 Records", "3", {"R1", "R2", "R4", "R5"}, "2"},
        {"from the fixed column", {{2, 0}, {3, 0}, {4, 3}}, "2 3 4", "Delete 3 Records", "2", {"R1", "R5"}, "1"},
        {"up onto the title row", {{3, 4}, {2, 4}, {1, 4}, {0, 4}}, "1 2 3", "Delete 3 Records", "3", {"R4", "R5"}, ""},
        {"up straight onto the title row", {{3, 4}, {0, 4}}, "1 2 3", "Delete 3 Records", "3", {"R4", "R5"}, ""},
        {"up straight above the grid", {{3, 4}, {-1, 4}}, "1 2 3", "Delete 3 Records", "3", {"R4", "R5"}, ""},
        {"down from the title row", {{0, 2}, {1, 2}, {2, 2}}, "1 2", "Delete 2 Records", "", {"R3", "R4", "R5"}, ""},
        {"down straight past the last row", {{4, 2}, {7, 2}}, "4 5", "Delete 2 Records", "4", {"R1", "R2", "R3"}, "3"},
        {"a click on the title row", {{0, 3}}, "", nullptr, "", {}, ""},
    };
    for (const Case& c : cases) {
        for (const forms::MsgBoxResult answer : {forms::MsgBoxResult::No, forms::MsgBoxResult::Yes}) {
            const bool yes = answer == forms::MsgBoxResult::Yes;
            SCOPED_TRACE(::testing::Message() << c.what << (yes ? ", Yes" : ", No"));
            TestProgram t;
            t.start();
            addFiveRecords(t);
            Total& total = openTotal(t);
            const forms::Grid& grid = total.grdResult;
            ASSERT_EQ(highlightedRows(grid), "") << "nothing after the fill";
            t.runtime().answer(answer);

            testing::pressAndMove(grid, c.path);
            EXPECT_EQ(highlightedRows(grid), c.highlighted);
            EXPECT_TRUE(t.runtime().messages().empty()) << "nothing is asked before the release";
            testing::releaseAt(grid, c.path.back());

            if (!c.question) {
                EXPECT_TRUE(t.runtime().messages().empty());
                EXPECT_EQ(recordNames(t).size(), 5);
                EXPECT_EQ(highlightedRows(grid), "");
                break;  // with nothing asked, the answer makes no difference
            }
            ASSERT_EQ(t.runtime().messages().size(), 1u);
            EXPECT_EQ(t.runtime().messages()[0].text, QString::fromLatin1(c.question));
            ASSERT_NE(t.loaded(windows::kTotal), nullptr);
            if (yes) {
                EXPECT_EQ(recordNames(t), c.keptAfterYes);
                EXPECT_EQ(grid.rows(), c.keptAfterYes.size() + 1);
                EXPECT_EQ(highlightedRows(grid), c.afterYes) << "the row above the deleted block";
            } else {
                EXPECT_EQ(recordNames(t), (QStringList{"R1", "R2", "R3", "R4", "R5"}));
                EXPECT_EQ(highlightedRows(grid), c.afterNo) << "the row of the press";
            }
        }
    }
}

// Forty records, more than the grid shows either way. The wheel moves the records under the
// title row and beside the fixed column; those stay where they were, painted as before, and the
// mouse still selects and deletes the rows the user sees.
TEST(TotalGridScroll, TheTitleRowAndTheFixedColumnStayWhileTheRecordsScrollUnderThem) {
    TestProgram t;
    t.start();
    for (int n = 1; n <= 40; ++n) {
        const std::string figure = std::to_string(n);
        addRecords(t, {pipeRecord("R" + figure, figure, figure, figure)});
    }
    Total& total = openTotal(t);
    const forms::Grid& grid = total.grdResult;
    QTableView& view = testing::gridView(grid);
    const auto grab = [&] { return view.grab().toImage(); };
    const QRect titleRow = testing::partRect(grid, 0, 1), fixedColumn = testing::partRect(grid, 1, 0),
                records = testing::partRect(grid, 1, 1);
    ASSERT_EQ(titleRow.bottom() + 1, records.top());
    ASSERT_EQ(fixedColumn.right() + 1, records.left());
    const QColor buttonFace = forms::toQColor(forms::colorButtonFace);
    const QColor highlight = forms::toQColor(forms::colorHighlight);

    // Three rows a notch, the wheel turned over the fixed column.
    const QImage top = grab();
    testing::turnWheel(grid, {3, 0}, 4);
    ASSERT_EQ(view.rowAt(0), 13) << "the first record in sight";
    const QImage down = grab();
    EXPECT_EQ(down.copy(titleRow), top.copy(titleRow)) << "the title row has not moved";
    EXPECT_NE(down.copy(records), top.copy(records));
    EXPECT_EQ(testing::cellRect(grid, 13, 1).top(), records.top());

    // Three columns a notch: each title moves with its column, the fixed column stays.
    testing::turnWheel(grid, {15, 3}, 0, 1);
    ASSERT_EQ(view.columnAt(0), 4) << "the first column in sight";
    const QImage right = grab();
    EXPECT_EQ(right.copy(fixedColumn), down.copy(fixedColumn)) << "the fixed column has not moved";
    const QRect titleAfter = testing::cellRect(grid, 0, 4), titleBefore = titleAfter.translated(3 * 133, 0);
    ASSERT_TRUE(titleRow.contains(titleBefore) && titleRow.contains(titleAfter));
    EXPECT_EQ(right.copy(titleAfter), down.copy(titleBefore)) << "column 4's title, painted where the column now is";
    EXPECT_EQ(titleAfter.left(), testing::cellRect(grid, 13, 4).left());
    for (const int col : {4, 5, 6})
        EXPECT_EQ(testing::paintedGround(right, grid, 0, col), buttonFace) << "title of column " << col;
    for (const int row : {13, 16, 20})
        EXPECT_EQ(testing::paintedGround(right, grid, row, 0), buttonFace) << "fixed column at row " << row;

    // A press on the fixed column takes the row beside it; a drag over the fixed column counts
    // the rows it swept.
    t.runtime().answer(forms::MsgBoxResult::No);
    testing::pressAndMove(grid, {{20, 0}});
    EXPECT_EQ(highlightedRows(grid), "20");
    const QImage pressed = grab();
    for (const auto& [row, col, selected] : {std::tuple{20, 0, true}, {20, 5, true}, {19, 0, false}, {21, 5, false}})
        EXPECT_EQ(testing::paintedGround(pressed, grid, row, col) == highlight, selected) << row << "," << col;
    testing::releaseAt(grid, {20, 0});
    ASSERT_EQ(t.runtime().messages().size(), 1u);
    EXPECT_EQ(t.runtime().messages().back().text, QStringLiteral("Delete 1 Records"));

    t.runtime().answer(forms::MsgBoxResult::Yes);
    testing::pressAndMove(grid, {{22, 0}, {19, 0}, {18, 5}});
    EXPECT_EQ(highlightedRows(grid), "18 19 20 21 22");
    testing::releaseAt(grid, {18, 5});
    ASSERT_EQ(t.runtime().messages().size(), 2u);
    EXPECT_EQ(t.runtime().messages().back().text, QStringLiteral("Delete 5 Records"));
    const QStringList kept = recordNames(t);
    EXPECT_EQ(kept.size(), 35);
    EXPECT_EQ(kept.mid(16, 2), (QStringList{"R17", "R23"}));

    // Scrolled as far as it goes down and back to the left, the last record shows whole under
    // the title row, which is as it was at the start.
    testing::turnWheel(grid, {5, 0}, 20, -20);
    EXPECT_EQ(testing::cellRect(grid, 35, 1).bottom(), records.bottom());
    EXPECT_EQ(grab().copy(titleRow), top.copy(titleRow));
}

TEST_F(TotalDelete, ADragFromTheTitleRowStartsThereNotAtTheLastCurrentRow) {
    t.runtime().answer(forms::MsgBoxResult::No);
    const forms::Grid& grid = total->grdResult;
    testing::pressAndMove(grid, {{4, 2}});
    testing::releaseAt(grid, {4, 2});
    ASSERT_EQ(highlightedRows(grid), "4");

    t.runtime().answer(forms::MsgBoxResult::No);
    testing::pressAndMove(grid, {{0, 2}, {2, 2}});
    EXPECT_EQ(highlightedRows(grid), "1 2");
    testing::releaseAt(grid, {2, 2});
    EXPECT_EQ(lastQuestion().text, QStringLiteral("Delete 2 Records"));
}

TEST_F(TotalDelete, ReleaseWithoutASelectionAsksNothing) {
    // Right after a fill the current row is the title row.
    total->grdResult.userRelease(forms::buttonLeft, 0, 100, 100);
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(recordNames(t).size(), 5);
}

TEST_F(TotalDelete, NoKeepsTheRecordsAndShrinksTheSelection) {
    t.runtime().answer(forms::MsgBoxResult::No);
    total->grdResult.userDrag(1, 2, 3, 2);
    EXPECT_EQ(lastQuestion().text, QStringLiteral("Delete 3 Records"));
    EXPECT_EQ(recordNames(t).size(), 5);
    EXPECT_NE(t.loaded(windows::kTotal), nullptr);
    EXPECT_EQ(total->grdResult.row(), 1);
    EXPECT_EQ(total->grdResult.rowSel(), 1);
    EXPECT_EQ(total->grdResult.col(), 0);
}

TEST_F(TotalDelete, DeletingEveryRecordClosesTheWindowAndHidesTheWaysToIt) {
    t.runtime().answer(forms::MsgBoxResult::Yes);
    total->grdResult.userDrag(5, 0, 1, 0);
    EXPECT_EQ(lastQuestion().text, QStringLiteral("Delete 5 Records"));
    EXPECT_EQ(t.loaded(windows::kTotal), nullptr);
    ASSERT_EQ(t.data().arrTotal->size(), 2u);  // the header and the spare
    EXPECT_EQ(t.data().arrTotal->front().front(), '~');

    // The main window becomes active again and hides its totals picture and button.
    Morvo& m = t.morvo();
    EXPECT_TRUE(m.picTotal.visible());
    t.runtime().runPending();
    EXPECT_FALSE(m.picTotal.visible());
    EXPECT_FALSE(m.cmdToolBar0[0].visible());
}

TEST(TotalDeleteOne, NoOnASingleRecordClosesTheWindowAndKeepsIt) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdAdd.userClick();
    Total& total = openTotal(t);
    t.runtime().answer(forms::MsgBoxResult::No);
    total.grdResult.userDrag(1, 4, 1, 4);
    EXPECT_EQ(t.runtime().messages().back().text, QStringLiteral("Delete 1 Records"));
    EXPECT_EQ(t.loaded(windows::kTotal), nullptr);
    EXPECT_EQ(t.data().arrTotal->size(), 3u);
    t.runtime().runPending();
    EXPECT_TRUE(m.picTotal.visible());
}

TEST_F(TotalDelete, RecordsTheGridDoesNotShowYetSurviveADeletion) {
    // Added in the main window while the totals window kept its grid.
    addRecords(t, {pipeRecord("R6", "6", "6", "6")});
    t.runtime().answer(forms::MsgBoxResult::Yes);
    total->grdResult.userDrag(1, 0, 1, 0);
    EXPECT_EQ(recordNames(t), (QStringList{"R2", "R3", "R4", "R5", "R6"}));
    EXPECT_EQ(total->grdResult.rows(), 6);
}

}  // namespace
}  // namespace kalvano
