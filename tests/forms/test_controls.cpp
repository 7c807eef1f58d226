// Properties read back exactly as set, and the behaviour of the richer controls.

#include "tests/support/forms_fixture.h"
#include "tests/support/grid_view.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <utility>

namespace kalvano::forms::testing {
namespace {

class Panel : public Form {
public:
    // The Fixed border gives the window a frame. GeometryReadsBackExactlyAndMapsToPixels subtracts
    // that frame from the outer width, and later removes it.
    explicit Panel(Application& app) : Form(app, "Panel") {
        setBorderStyle(BorderStyle::Fixed);
        setCaption("Panel");
        setClientSize(6000, 4500);
        Text2.setText("24");
        UpDown1.setBuddy(&Text2);
        UpDown1.setMin(1);
        UpDown1.setMax(24);
        UpDown1.setValue(24);
        // The handlers are connected only after the design values above are written, so neither
        // the starting "24" nor the up-down's setup adds anything to changes.
        Text2.onChange = [this] { changes << Text2.text(); };
        Spin.onUpClick = [this] { changes << "up"; };
        Spin.onDownClick = [this] { changes << "down"; };
    }
    Label Label1{*this, "Label1"};
    TextBox Text2{*this, "Text2"};
    UpDown UpDown1{*this, "UpDown1"};
    UpDown Spin{*this, "Spin"};
    Grid grdResult{*this, "grdResult"};
    ImageList ImageList1{*this, "ImageList1"};
    Toolbar Toolbar1{*this, "Toolbar1"};
    // The tests clear changes before the steps whose log they compare.
    QStringList changes;
};

// Every test registers Panel afresh in SetUp. The grid tests call panel() several times and rely
// on each call giving back the same form and so the same grid.
class ControlsTest : public FormsTest {
protected:
    void SetUp() override { app.registerForm<Panel>("Panel"); }
    Panel& panel() { return app.form<Panel>("Panel"); }
};

TEST_F(ControlsTest, GeometryReadsBackExactlyAndMapsToPixels) {
    Panel& form = panel();
    // The values include a fraction, a tiny value, a large value and a negative one. They are
    // compared exactly, so a position must keep the float as set rather than come back through
    // whole pixels.
    const float values[] = {1845.0f, 4725.5f, 0.1f, 1e-3f, 123456.7f, -360.25f};
    for (float v : values) {
        form.Label1.move(v, v, v, v);
        EXPECT_EQ(form.Label1.left(), v);
        EXPECT_EQ(form.Label1.height(), v);
        form.setLeft(v);
        form.setTop(v);
        EXPECT_EQ(form.left(), v);
        EXPECT_EQ(form.top(), v);
    }
    form.Label1.move(1845, 2040, 2505, 195);
    // Each value here divides by 15 exactly: 1845 to 123, 2040 to 136, 2505 to 167 and 195 to 13.
    EXPECT_EQ(form.Label1.widget()->geometry(), QRect(123, 136, 167, 13)) << "15 twips per pixel, rounded";

    // The outer size is as set; the client area is what the frame leaves.
    form.setWidth(5985);
    form.setHeight(4515);
    EXPECT_EQ(form.width(), 5985.0f);
    EXPECT_EQ(form.height(), 4515.0f);
    // The frame's margins are in pixels, so they are multiplied by 15 twips before they are taken
    // from the outer width.
    const FrameMargins frame = runtime.frameMargins(FrameKind::Fixed);
    EXPECT_EQ(form.scaleWidth(), 5985.0f - 15.0f * static_cast<float>(frame.left + frame.right));
    // Setting the client size sizes the inner area directly, so the scale dimensions read back as
    // given whatever the frame is.
    form.setClientSize(6000, 4500);
    EXPECT_EQ(form.scaleWidth(), 6000.0f);
    EXPECT_EQ(form.scaleHeight(), 4500.0f);

    // Without caption text and control box the window has no frame at all.
    form.setCaption("");
    form.setControlBox(false);
    // With no frame, the client area is the whole window, so the scale width equals the width.
    EXPECT_EQ(form.frameKind(), FrameKind::None);
    EXPECT_EQ(form.scaleWidth(), form.width());
}

TEST_F(ControlsTest, ColoursAndFontsReadBackAsSet) {
    Panel& form = panel();
    // RGB keeps red in the low byte and blue in the high byte: (255, 255, 192) packs to 0xC0FFFF.
    EXPECT_EQ(RGB(255, 255, 192), 0xC0FFFFu);
    form.Label1.setBackColor(RGB(224, 224, 224));
    form.Label1.setBackStyle(backStyleOpaque);
    form.Label1.setForeColor(0xFFFF);
    EXPECT_EQ(form.Label1.backColor(), 0xE0E0E0u);
    EXPECT_EQ(form.Label1.foreColor(), 0xFFFFu);
    form.setBackColor(colorMenuBar);
    // A system colour keeps its code with the high bit set; toQColor turns such a code into an
    // actual colour only when the colour is drawn.
    EXPECT_EQ(form.backColor(), 0x80000004u) << "system colours read back as the system colour";
    EXPECT_EQ(toQColor(RGB(255, 0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(colorWindowBackground), QColor(Qt::white));
    EXPECT_EQ(toQColor(colorWindowText), QColor(Qt::black));

    Font font;
    font.name = "Times New Roman";
    font.size = 18;
    font.bold = true;
    font.charset = 204;
    form.Label1.setFont(font);
    EXPECT_EQ(form.Label1.font(), font);
    // Every field returns to its default here, so setFont replaces the whole font rather than
    // merging the fields that were set.
    form.Label1.setFont(Font{});  // a fresh font replaces everything
    EXPECT_EQ(form.Label1.font().name, "MS Sans Serif");
    EXPECT_FALSE(form.Label1.font().bold);
    EXPECT_EQ(form.Label1.font().charset, 0);
    EXPECT_EQ(qtFamilyFor("Arial"), "Liberation Sans");
    EXPECT_EQ(qtFamilyFor("Times New Roman"), "Liberation Serif");
    // A point is 20 twips, so 18 pt is 360 twips, and 360 / 15 twips per pixel gives 24 pixels.
    EXPECT_EQ(toQFont(font, 15).pixelSize(), 24) << "18 pt is 360 twips";
}

TEST_F(ControlsTest, BoundUpDownStepsItsBuddyWithinRange) {
    Panel& form = panel();
    form.show();
    form.changes.clear();
    // Traced: up at 24 stays at the top and raises nothing. Down gives "23". Typing "5" and then
    // down gives "4". After "abc", up counts from the last value 4 to "5". After "99", up counts
    // from the last value 5 to "6".
    form.UpDown1.userUp();  // at the top already
    form.UpDown1.userDown();
    form.Text2.userReplace("5");
    form.UpDown1.userDown();  // from what the box says
    form.Text2.userReplace("abc");
    form.UpDown1.userUp();  // not a number: from the last value
    form.Text2.userReplace("99");
    form.UpDown1.userUp();  // out of range: from the last value, clamped
    EXPECT_EQ(form.changes, (QStringList{"23", "5", "4", "abc", "5", "99", "6"}));
    EXPECT_EQ(form.UpDown1.value(), 6);

    form.changes.clear();
    // Spin has no buddy, so its arrows only raise the click handlers and write no text.
    form.Spin.userUp();
    form.Spin.userDown();
    EXPECT_EQ(form.changes, (QStringList{"up", "down"})) << "unbound arrows only click";
}

TEST_F(ControlsTest, GridOperationsOfTheTotalsTable) {
    // Row 0 is the fixed title row, and setText writes to the cell at the current row and column.
    Grid& grid = panel().grdResult;
    grid.clear();
    grid.setRows(1);
    grid.setRow(0);
    grid.setCols(4);
    grid.setColWidth(0, 300);
    for (int c = 1; c < 4; ++c) {
        grid.setCol(c);
        grid.setText(QStringLiteral("title %1").arg(c));
    }
    // addItem appends a row split at tabs; the leading tab leaves column 0 empty. Fields beyond
    // the last column are dropped ("extra part"), and missing fields leave their cells empty.
    grid.addItem("\tsteel\t1.5\t2");
    grid.addItem("\tcopper\t2.25\t3\textra part");
    grid.addItem("\tsheet");
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(0, 2), "title 2");
    EXPECT_EQ(grid.textMatrix(2, 2), "2.25");
    EXPECT_EQ(grid.textMatrix(3, 3), "");
    EXPECT_EQ(grid.textMatrix(9, 9), "") << "outside the grid";
    EXPECT_EQ(grid.colWidth(0), 300.0f);

    // A drag from row 3 up to row 1: the current row stays where the press was.
    std::vector<int> mouseUps;
    // The handler records rowSel at the moment of release, so it shows that the selection was
    // already complete when MouseUp ran.
    grid.onMouseUp = [&](int16_t, int16_t, float, float) { mouseUps.push_back(grid.rowSel()); };
    panel().show();
    grid.userDrag(3, 2, 1, 2);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.rowSel(), 1);
    EXPECT_EQ(mouseUps, std::vector<int>{1});
    grid.setRow(grid.row());
    EXPECT_EQ(grid.rowSel(), 3) << "setting the row collapses the selection";
    // A press on column 0 selects from the first non-fixed column, 1, to the last, 3.
    grid.userDrag(2, 0, 2, 0);  // a press on the fixed column, as on any cell, takes the whole row
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.colSel(), 3);

    grid.clear();
    // After clear, the title row is empty as well.
    EXPECT_EQ(grid.rows(), 4) << "Clear empties cells and keeps rows";
    EXPECT_EQ(grid.textMatrix(0, 1), "");
}

TEST_F(ControlsTest, GridTakesAMouseDragOverRowsThroughItsWidget) {
    Grid& grid = panel().grdResult;
    grid.setRows(1);
    grid.setCols(4);
    for (int i = 1; i <= 5; ++i) grid.addItem(QStringLiteral("\tr%1\tx\ty").arg(i));
    std::vector<std::pair<int, int>> mouseUps;
    grid.onMouseUp = [&](int16_t, int16_t, float, float) { mouseUps.emplace_back(grid.row(), grid.rowSel()); };
    // 4500 x 2400 twips is 300 x 160 pixels, enough for 4 columns and 6 rows of 16 pixels each.
    grid.move(0, 0, 4500, 2400);  // every cell in sight
    panel().show();

    auto* view = static_cast<QTableView*>(grid.widget());
    EXPECT_EQ(view->rowHeight(5), 16) << "240 twips at 15 twips per pixel";
    // Pressed on row 4, dragged up over row 3 to row 2, released there.
    kalvano::testing::pressAndMove(grid, {{4, 2}, {3, 2}, {2, 2}});
    EXPECT_TRUE(mouseUps.empty()) << "nothing before the release";
    EXPECT_EQ(kalvano::testing::highlightedRows(grid), "2 3 4") << "whole rows, the row of the press too";
    kalvano::testing::releaseAt(grid, {2, 2});
    EXPECT_EQ(mouseUps, (std::vector<std::pair<int, int>>{{4, 2}}));

    // The highlight is what the widget paints: the ground of every cell of the selected rows,
    // the fixed column too, is the highlight colour, and no other cell's is.
    const QImage painted = view->grab().toImage();
    // 0x8000000D is the system colour these cells are expected to paint when highlighted. Rows 0
    // to 5 are checked so that the fixed row 0 and rows 1 and 5 are shown to keep their normal
    // ground.
    for (int row = 0; row <= 5; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(kalvano::testing::paintedGround(painted, grid, row, col) == toQColor(0x8000000Du),
                      row >= 2 && row <= 4)
                << row << "," << col;

    // A new font has the view take the whole grid afresh: the highlight stays.
    Font font = grid.font();
    font.size = 10;
    grid.setFont(font);
    EXPECT_EQ(kalvano::testing::highlightedRows(grid), "2 3 4");

    // Setting the row collapses the highlight to it; the fixed row is never highlighted.
    grid.setRow(3);
    EXPECT_EQ(kalvano::testing::highlightedRows(grid), "3");
    grid.setRow(0);
    // Row 0 is the fixed row, so making it current leaves no row highlighted.
    EXPECT_EQ(kalvano::testing::highlightedRows(grid), "");
}

TEST_F(ControlsTest, GridWidgetKeepsUpWithEveryChangeOfRowsCellsAndWidths) {
    Grid& grid = panel().grdResult;
    panel().show();
    auto* view = static_cast<QTableView*>(grid.widget());
    // The steps run in order on one grid, so each step starts from the state the one before it
    // left.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"more columns, one wider", [&] { grid.setCols(5); grid.setColWidth(4, 1500); }},
        {"rows appended", [&] { for (int i = 1; i <= 3; ++i) grid.addItem(QStringLiteral("\tr%1\ta\tb\tc\td").arg(i)); }},
        {"a cell and the current cell rewritten", [&] { grid.setTextMatrix(2, 3, "x"); grid.setRow(4); grid.setCol(2); grid.setText("y"); }},
        {"fewer rows", [&] { grid.setRows(2); }},
        {"more columns after the rows", [&] { grid.setCols(6); }},
        {"cleared, then a row appended", [&] { grid.clear(); grid.addItem("\tz"); }},
        {"a narrower column", [&] { grid.setColWidth(1, 600); }},
        {"two fixed rows, no fixed column", [&] { grid.setFixedRows(2); grid.setFixedCols(0); }},
        {"one fixed row and column again, the fixed column wider",
         [&] { grid.setFixedRows(1); grid.setFixedCols(1); grid.setColWidth(0, 450); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        // Posted events are delivered first, so the checks also hold for changes that the view
        // applies through queued updates.
        QCoreApplication::sendPostedEvents();
        // The widget's own count of rows and columns, its widths and texts are the grid's.
        ASSERT_EQ(view->verticalHeader()->count(), grid.rows());
        ASSERT_EQ(view->horizontalHeader()->count(), grid.cols());
        EXPECT_EQ(view->rowHeight(grid.rows() - 1), 16);
        for (int c = 0; c < grid.cols(); ++c) {
            for (int r = 0; r < grid.rows(); ++r) {
                const QRect cell = kalvano::testing::cellRect(grid, r, c);
                // For example, a width of 1500 twips gives 100 pixels and 450 twips gives 30.
                EXPECT_EQ(cell.width(), std::lround(grid.colWidth(c) / 15)) << r << "," << c;
                EXPECT_EQ(cell.height(), 16) << r << "," << c;
                // Fixed or not, each cell starts where the one before it ends.
                if (c > 0) {
                    EXPECT_EQ(cell.left(), kalvano::testing::cellRect(grid, r, c - 1).right() + 1) << r << "," << c;
                }
                if (r > 0) {
                    EXPECT_EQ(cell.top(), kalvano::testing::cellRect(grid, r - 1, c).bottom() + 1) << r << "," << c;
                }
                EXPECT_EQ(view->model()->data(view->model()->index(r, c)).toString(), grid.textMatrix(r, c)) << r << "," << c;
            }
        }
    }
    // clear kept the two rows left by setRows(2), so the row appended afterwards is row 2, and the
    // later steps do not touch it.
    EXPECT_EQ(grid.textMatrix(2, 1), "z");
}

TEST_F(ControlsTest, PicturesRememberWhereTheyCameFrom) {
    QTemporaryDir folder;
    const QString svg = folder.filePath("tick.svg");
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="12"><rect width="16" height="12" fill="red"/></svg>)");
    file.close();

    const Picture picture = Picture::load(svg);
    EXPECT_FALSE(picture.isNull());
    // The key of a loaded picture is the path it was loaded from.
    EXPECT_EQ(picture.key(), svg);
    EXPECT_EQ(picture.size(), QSize(16, 12));
    EXPECT_EQ(picture.image().pixelColor(8, 6), QColor(Qt::red));
    EXPECT_TRUE(Picture::load(folder.filePath("missing.svg")).isNull());
    // A missing file gives a null picture whether the name ends in .svg or .png.
    EXPECT_TRUE(Picture::load(folder.filePath("missing.png")).isNull());

    Panel& form = panel();
    form.ImageList1.add(picture, "ToExcel");
    // The image list counts from 1: the only picture added is number 1, so number 2 throws.
    EXPECT_EQ(form.ImageList1.picture(1), picture);
    EXPECT_EQ(form.ImageList1.picture("ToExcel"), picture);
    EXPECT_THROW(form.ImageList1.picture(2), std::out_of_range);

    // Toolbar buttons are found by their key.
    form.Toolbar1.setImageList(&form.ImageList1);
    form.Toolbar1.addButton({"first", "", "", 0});
    form.Toolbar1.addButton({"ToExcel", "", "ToExcel", 0});
    QStringList keys;
    form.Toolbar1.onButtonClick = [&](const ToolbarButton& button) { keys << button.key; };
    form.show();
    form.Toolbar1.userClickButton("ToExcel");
    // A key that no button has raises no ButtonClick.
    form.Toolbar1.userClickButton("nothing");
    EXPECT_EQ(keys, QStringList{"ToExcel"});
}

TEST_F(ControlsTest, AWindowGrabsToPng) {
    Panel& form = panel();
    form.setBackColor(RGB(0, 0, 255));
    form.Label1.move(0, 0, 1500, 300);
    form.Label1.setCaption("Kalvano");
    form.show();
    const QImage image = form.grab();
    // The client area of 6000 x 4500 twips grabs as 400 x 300 pixels. The corner pixel (399, 299)
    // lies far from the label, which covers only 100 x 20 pixels at the top left.
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(image.pixelColor(399, 299), QColor(0, 0, 255));
    QTemporaryDir folder;
    EXPECT_TRUE(form.grabToPng(folder.filePath("panel.png")));
    EXPECT_FALSE(QImage(folder.filePath("panel.png")).isNull());
    EXPECT_EQ(static_cast<QLabel*>(form.Label1.widget())->text(), "Kalvano");
}

TEST_F(ControlsTest, BackColorFillsTextBoxesAndOpaqueLabels) {
    // A grey condensation box must look grey, not white: the colour reaches the drawn ground.
    Panel& form = panel();
    form.setBackColor(RGB(0, 0, 255));
    form.Text2.move(3000, 0, 1500, 450);  // clear of the up-downs at the corner
    form.Text2.setText("");
    form.Text2.setBackColor(RGB(224, 224, 224));
    form.Label1.move(0, 1500, 1500, 450);
    form.Label1.setCaption("");
    form.Label1.setBackColor(RGB(255, 0, 0));
    form.Label1.setBackStyle(backStyleOpaque);
    form.show();
    QImage image = form.grab();
    // Text2 covers x 200 to 299 and y 0 to 29, so (250, 15) falls inside it. Label1 covers x 0 to
    // 99 and y 100 to 129, so (50, 115) falls inside the label.
    EXPECT_EQ(image.pixelColor(250, 15), QColor(224, 224, 224));
    EXPECT_EQ(image.pixelColor(50, 115), QColor(255, 0, 0));
    form.Label1.setBackStyle(backStyleTransparent);
    image = form.grab();
    // After the switch to transparent, the same pixel shows the form's blue ground.
    EXPECT_EQ(image.pixelColor(50, 115), QColor(0, 0, 255)) << "a transparent label shows its container";
}

TEST_F(ControlsTest, FocusGoesOnlyToAShownEnabledControl) {
    Panel& form = panel();
    // Panel holds one of each control the tests drive. Its client area is 6000 x 4500 twips, which
    // is 400 x 300 pixels. Text2 starts at "24" and is the buddy of UpDown1, whose range is 1 to
    // 24 and whose value starts at the top. Spin has no buddy. Each Change of Text2 logs the box's
    // text in changes, and each arrow of Spin logs "up" or "down".
    form.Text2.setFocus();
    EXPECT_TRUE(form.Text2.hasFocus());
    form.Text2.setVisible(false);
    // Hiding the focused control leaves the form with no active control.
    EXPECT_EQ(form.activeControl(), nullptr);
    // A hidden control does not take the focus even when it is asked for it directly.
    form.Text2.setFocus();
    EXPECT_FALSE(form.Text2.hasFocus());
}

}  // namespace
}  // namespace kalvano::forms::testing
