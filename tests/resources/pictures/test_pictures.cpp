// Our pictures, read back from the compiled-in resource ":/pictures" the way the windows read them.
#include "forms/picture.h"
#include "tests/support/contrast.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSet>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using kalvano::testing::contrast;

struct Picture {
    QString path;
    QSize size;
};

const char* const kToolbarIcons[] = {"totals", "steel", "copper", "plastic", "sheet", "heat",
                                     "condens", "alpha", "lambda_product", "lambda_032",
                                     "lambda_034", "settings"};

QString objectPath(int number) {
    return QStringLiteral("objects/pic%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

std::vector<Picture> allPictures() {
    std::vector<Picture> list = {
        {"brand.svg", {1024, 768}},     {"splash.svg", {400, 300}}, {"app_icon.svg", {32, 32}},
        {"totals_icon.svg", {16, 16}},  {"export.svg", {16, 16}},   {"tick.svg", {17, 17}},
        {"close.svg", {16, 14}},
    };
    for (const char* name : kToolbarIcons) {
        list.push_back({QStringLiteral("toolbar/%1_normal.svg").arg(name), {16, 16}});
        list.push_back({QStringLiteral("toolbar/%1_high.svg").arg(name), {16, 16}});
    }
    for (int n = 1; n <= 20; ++n)
        list.push_back({objectPath(n), {258, 98}});
    return list;
}

// Renders a picture at its own size onto a transparent image.
QImage render(const QString& path) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/") + path);
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

TEST(Pictures, EachLoadsAtItsSizeAndIsNotBlank) {
    for (const Picture& picture : allPictures()) {
        SCOPED_TRACE(picture.path.toStdString());
        QSvgRenderer renderer(QStringLiteral(":/pictures/") + picture.path);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), picture.size);
        const QImage image = render(picture.path);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 3; ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 3) << "the picture is one flat colour";
    }
}

// The highlighted look is the normal icon on white instead of the button-face grey: the toolbar
// swaps the two, so any other difference would show as a different icon on selection.
TEST(ToolbarIcons, HighlightedLookIsTheSameIconOnWhite) {
    const QRgb face = qRgb(0xF0, 0xF0, 0xF0), white = qRgb(0xFF, 0xFF, 0xFF);
    for (const char* name : kToolbarIcons) {
        SCOPED_TRACE(name);
        const QImage normal = render(QStringLiteral("toolbar/%1_normal.svg").arg(name));
        const QImage high = render(QStringLiteral("toolbar/%1_high.svg").arg(name));
        EXPECT_EQ(normal.pixel(0, 0), face);
        EXPECT_EQ(high.pixel(0, 0), white);
        int worst = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb a = normal.pixel(x, y), b = high.pixel(x, y);
                if (a == face) {
                    EXPECT_EQ(b, white) << "ground differs at " << x << "," << y;
                }
                // an edge blended with grey or with white differs by at most the grounds' 15
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 15);
    }
}

TEST(ToolbarIcons, TwelveDifferentIcons) {
    std::vector<QImage> seen;
    for (const char* name : kToolbarIcons) {
        const QImage icon = render(QStringLiteral("toolbar/%1_normal.svg").arg(name));
        for (const QImage& other : seen)
            EXPECT_NE(icon, other) << name << " repeats another icon";
        seen.push_back(icon);
    }
}

// The pipe pictures are chosen by number, 3 x class + type + 1; a picture in the wrong place shows
// the wrong material or the wrong sleeve.
enum class Material { Steel, Copper, Plastic, Other };

Material materialAt(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    const int r = c.red(), g = c.green(), b = c.blue();
    if (std::abs(r - g) < 16 && std::abs(g - b) < 16 && r > 120)
        return Material::Steel;
    if (r - b > 60 && r - g > 30)
        return Material::Copper;
    if (r > 170 && g > 160 && r - b > 30 && std::abs(r - g) < 30)
        return Material::Plastic;
    return Material::Other;
}

TEST(ObjectPictures, PipeMaterialFollowsThePictureNumber) {
    const Material byType[] = {Material::Steel, Material::Copper, Material::Plastic};
    for (int n = 1; n <= 18; ++n) {
        SCOPED_TRACE(objectPath(n).toStdString());
        // the bare end of the pipe, right of the sleeve's cut face, just above the axis
        EXPECT_EQ(materialAt(render(objectPath(n)), 180, 43), byType[(n - 1) % 3]);
    }
}

// Height of the drawing in one column: top to bottom of the non-white pixels.
int heightAt(const QImage& image, int x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(ObjectPictures, SleeveGrowsClassByClass) {
    for (int type = 0; type < 3; ++type) {
        int previous = 0;
        for (int cls = 0; cls <= 5; ++cls) {
            const int n = 3 * cls + type + 1;
            SCOPED_TRACE(objectPath(n).toStdString());
            const int height = heightAt(render(objectPath(n)), 110);  // the middle of the sleeve
            EXPECT_GT(height, previous + 4);
            previous = height;
        }
    }
}

TEST(ObjectPictures, SheetPicturesAreOpaqueAndDiffer) {
    const QImage bare = render(objectPath(19)), insulated = render(objectPath(20));
    EXPECT_NE(bare, insulated);
    for (const QImage* image : {&bare, &insulated})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                ASSERT_EQ(qAlpha(image->pixel(x, y)), 255) << x << "," << y;
}

// Texts of the windows stand on these backgrounds: yellow menu labels in the left band of the
// main window, black labels elsewhere, the version caption and the lists on the splash.
TEST(Backgrounds, TextsStayLegible) {
    const QRgb yellow = qRgb(255, 255, 0), black = qRgb(0, 0, 0);
    struct Region {
        const char* file;
        const char* what;
        QRect area;
        QRgb text;
    };
    const Region regions[] = {
        {"brand.svg", "menu texts", QRect(QPoint(8, 126), QPoint(71, 280)), yellow},
        {"brand.svg", "toolbar row and input rows", QRect(QPoint(77, 60), QPoint(720, 280)), black},
        {"brand.svg", "result rows and product column", QRect(QPoint(77, 280), QPoint(720, 533)), black},
        {"brand.svg", "language name", QRect(QPoint(64, 538), QPoint(275, 561)), black},
        {"splash.svg", "version caption", QRect(QPoint(16, 116), QPoint(381, 145)), black},
        {"splash.svg", "language and address lists", QRect(QPoint(16, 96), QPoint(396, 290)), black},
    };
    for (const Region& region : regions) {
        SCOPED_TRACE(region.what);
        const QImage image = render(region.file);
        double worst = 100;
        for (int y = region.area.top(); y <= region.area.bottom(); ++y)
            for (int x = region.area.left(); x <= region.area.right(); ++x)
                worst = std::min(worst, contrast(region.text, image.pixel(x, y)));
        EXPECT_GE(worst, 7.0);
    }
}

// Every window that shows one of our pictures shares one drawing of it.
TEST(FormPictures, LoadsOfOnePictureShareOneDrawing) {
    using kalvano::forms::Picture;
    const Picture first = Picture::load(QStringLiteral(":/pictures/splash.svg"));
    const Picture second = Picture::load(QStringLiteral(":/pictures/splash.svg"));
    ASSERT_EQ(first.size(), QSize(400, 300));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.image().constBits(), second.image().constBits());
    const Picture other = Picture::load(QStringLiteral(":/pictures/tick.svg"));
    EXPECT_NE(other.image().constBits(), first.image().constBits());
}

}  // namespace
