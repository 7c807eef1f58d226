// How the main window looks: its texts fit their boxes in every language we ship, the controls
// stand on the light part of the background picture, the toolbar's two looks differ at a glance
// and the object picture fits the room the window gives it.

#include "tests/support/program_fixture.h"

#include "mainwindow/morvo.h"
#include "tests/support/contrast.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <string>

namespace kalvano {
namespace {

using testing::contrast;
using testing::TestProgram;

// The main window's own controls (the tooltip box and the toolbar's buttons have theirs), as
// they show now.
QList<QWidget*> shownControls(Morvo& m) {
    QList<QWidget*> shown;
    for (QWidget* w : m.window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(m.window())) shown << w;
    return shown;
}

// Where a shown label's text puts ink, in the window: one line from the box's top-left corner,
// cut by the box; empty when the label shows no text.
QRect inkArea(const QLabel& label) {
    if (label.text().isEmpty()) return {};
    const QFontMetrics metrics(label.font());
    const QRect ink = metrics.tightBoundingRect(label.text()).translated(0, metrics.ascent());  // from the baseline
    return QRect(label.x(), label.y() + ink.top(), std::min(metrics.horizontalAdvance(label.text()), label.width()),
                 ink.height()) &
           label.geometry();
}

// The panels a language's texts are seen on: the heat-loss panel of each calculation type, and
// the condensation panel.
void forEachPanel(Morvo& m, const std::function<void(const char*)>& check) {
    const char* types[] = {"steel pipe", "copper pipe", "plastic pipe", "flat sheet"};
    for (int16_t type = 0; type <= 3; ++type) {
        m.cmdToolBar1[type].userClick();
        check(types[type]);
    }
    m.cmdToolBarC.userClick();
    check("condensation");
}

TEST(MorvoLook, EveryCaptionFitsItsBoxInEveryShippedLanguage) {
    for (const char* code : {"en", "de", "nl", "ru"}) {
        SCOPED_TRACE(code);
        TestProgram t;
        t.writeFile("dravix.ini", std::string("[Init]\r\nLanguage=") + code + "\r\n");
        t.start();
        Morvo& m = t.morvo();
        ASSERT_EQ(t.data().arrLangCode[t.data().intLang].value_or(""), code);
        forEachPanel(m, [&](const char* panel) {
            for (QWidget* w : shownControls(m)) {
                const auto* label = qobject_cast<QLabel*>(w);
                if (!label || label->text().isEmpty()) continue;
                const QFontMetrics metrics(label->font());
                // One line: its width, and its ink from the top of the box down to the lowest
                // descender (the ink rectangle is measured from the baseline).
                const int width = metrics.horizontalAdvance(label->text());
                const int inkBottom = metrics.ascent() + metrics.tightBoundingRect(label->text()).bottom();
                EXPECT_LE(width, label->width())
                    << panel << ": " << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
                EXPECT_LT(inkBottom, label->height())
                    << panel << ": " << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
            }
        });
    }
}

// The yellow menu texts need the dark band behind them; every other control stands on the pale
// ground, clear of the band and of its yellow edge.
TEST(MorvoLook, ControlsStandOnTheirPartOfTheBackground) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    const QImage background = m.picture().image();
    ASSERT_FALSE(background.isNull());
    const QRect client = m.window()->rect();
    const QRgb yellow = forms::toQColor(m.lblMenu[1].foreColor()).rgb();
    forEachPanel(m, [&](const char* panel) {
        for (QWidget* w : shownControls(m)) {
            const auto* label = qobject_cast<QLabel*>(w);
            const QRect area = (label && !label->autoFillBackground() ? inkArea(*label) : w->geometry()) & client;
            if (area.isEmpty()) continue;
            const bool menu = label && label->palette().color(QPalette::WindowText).rgb() == yellow;
            int misplaced = 0;
            QPoint first;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb ground = background.pixel(x, y);
                    const bool fits = menu ? contrast(yellow, ground) >= 7.0
                                           : std::min({qRed(ground), qGreen(ground), qBlue(ground)}) >= 192;
                    if (!fits && misplaced++ == 0) first = QPoint(x, y);
                }
            EXPECT_EQ(misplaced, 0) << panel << ": " << w->objectName().toStdString() << " first at " << first.x() << ","
                                    << first.y();
        }
    });
}

// The normal look is the icon on the button-face grey, the highlighted look the icon on white;
// the button's face must be that same flat grey for the difference to show.
TEST(MorvoLook, ToolbarButtonsShowTheirIconOnAFlatFace) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    const QRgb face = forms::toQColor(forms::colorButtonFace).rgb(), white = qRgb(255, 255, 255);
    struct Case {
        forms::CommandButton* button;
        const char* what;
        QRgb iconGround;
    };
    const Case cases[] = {
        {&m.cmdToolBar1[0], "steel, selected", white},  {&m.cmdToolBar1[1], "copper", face},
        {&m.cmdToolBarT, "heat loss, selected", white}, {&m.cmdToolBarC, "condensation", face},
        {&m.cmdToolBar5[0], "settings", face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = c.button->widget()->grab().toImage();
        ASSERT_EQ(image.size(), QSize(23, 23));
        const QRect icon(QPoint((23 - 16) / 2, (23 - 16) / 2), QSize(16, 16));
        // inside the two-pixel edge and around the icon: the face, one flat colour
        for (int y = 2; y <= 20; ++y)
            for (int x = 2; x <= 20; ++x)
                if (!icon.contains(x, y)) {
                    ASSERT_EQ(image.pixel(x, y), face) << x << "," << y;
                }
        // the icon's own ground, at its corners
        for (const QPoint corner : {icon.topLeft(), icon.topRight(), icon.bottomLeft(), icon.bottomRight()})
            EXPECT_EQ(image.pixel(corner), c.iconGround) << corner.x() << "," << corner.y();
    }
}

// Picture2 reaches past the window's right edge: a drawing must keep to the part of the box that
// lies inside the window, clear of the edge.
TEST(MorvoLook, ObjectPicturesFitTheRoomPicture2Gets) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    const QRect room = m.Picture2.widget()->geometry() & m.window()->rect();
    ASSERT_EQ(room.width(), (10965 - 7500) / 15);
    for (int n = 1; n <= m.ImgPipes.count(); ++n) {
        SCOPED_TRACE(n);
        const QImage image = m.ImgPipes.picture(n).image();
        int right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0);
        EXPECT_LT(right, room.width() - 4);
        EXPECT_LT(bottom, room.height());
    }
}

}  // namespace
}  // namespace kalvano
