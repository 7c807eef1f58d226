// A window's ground: its back colour with its picture over it, at the picture's own scale from the
// top-left corner, whatever the window's size, and following every change of colour, picture or
// size.

#include "tests/support/forms_fixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace kalvano::forms::testing {
namespace {

class Plain : public Form {
public:
    explicit Plain(Application& app) : Form(app, "Plain") { setBorderStyle(BorderStyle::None); }
};

// A 40 x 30 picture with soft edges across the whole of it and a transparent corner, so that a
// picture scaled, shifted or cut wrongly shows in many pixels.
QString writePicture(const QTemporaryDir& folder, const char* name, const char* colour) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                              R"(<circle cx="17.3" cy="13.7" r="12.6" fill="%1"/>)"
                              R"(<path d="M0 29 L39.5 0.5 L39.5 8 Z" fill="#208040" fill-opacity="0.6"/></svg>)")
                   .arg(QString::fromLatin1(colour))
                   .toUtf8());
    return path;
}

// What the window must show: the colour, and the whole picture drawn over it from the corner.
QImage expectedGround(QSize size, const QColor& ground, const Picture& picture) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture.image());
    return image;
}

TEST_F(FormsTest, WindowGroundIsThePictureAtItsOwnScaleOverTheBackColour) {
    QTemporaryDir folder;
    const Picture red = Picture::load(writePicture(folder, "red.svg", "#c02020"));
    const Picture blue = Picture::load(writePicture(folder, "blue.svg", "#2040c0"));
    ASSERT_EQ(red.size(), QSize(40, 30));
    app.registerForm<Plain>("Plain");
    Plain& form = app.form<Plain>("Plain");

    struct Case {
        const char* what;
        QSize pixels;
        Color back;
        const Picture* picture;
    };
    const Case cases[] = {
        {"window smaller than the picture: its top-left part", {25, 17}, RGB(255, 255, 255), &red},
        {"window larger: the colour beyond it", {61, 44}, RGB(255, 255, 255), &red},
        {"another colour", {61, 44}, RGB(255, 255, 0), &red},
        {"another picture", {61, 44}, RGB(255, 255, 0), &blue},
        {"back to the first size", {25, 17}, RGB(255, 255, 0), &blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.setClientSize(static_cast<float>(c.pixels.width() * 15), static_cast<float>(c.pixels.height() * 15));
        form.setBackColor(c.back);
        form.setPicture(*c.picture);
        const QImage shown = form.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), c.pixels);
        EXPECT_EQ(shown, expectedGround(c.pixels, toQColor(c.back), *c.picture));
    }

    // Without a picture the ground is the colour alone.
    form.setPicture(Picture());
    const QImage bare = form.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(bare, expectedGround(QSize(25, 17), QColor(255, 255, 0), Picture()));
}

// The pieces of a ground, each filled or drawn over its place, give back every pixel of the whole.
QImage assembled(const Backdrop::Pieces& pieces, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    for (const Backdrop::Fill& fill : pieces.fills) painter.fillRect(fill.place, QColor::fromRgb(fill.colour));
    for (const Backdrop::Image& piece : pieces.images) painter.drawImage(piece.place.topLeft(), piece.pixels);
    return image;
}

// What the pieces keep: their pixels, and an area of one colour counted as one pixel.
size_t kept(const Backdrop::Pieces& pieces) {
    size_t pixels = pieces.fills.size();
    for (const Backdrop::Image& piece : pieces.images)
        pixels += static_cast<size_t>(piece.pixels.width() * piece.pixels.height());
    return pixels;
}

TEST(BackdropPieces, GiveBackEveryPixelWhileKeepingAreasOfOneColourAsOneEach) {
    // Sizes that are no multiple of the bands; colours that change by one step, so that a piece
    // stretched over the wrong place or a row taken for its neighbour shows.
    const auto image = [](QSize size, auto colour) {
        QImage made(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) made.setPixel(x, y, colour(x, y));
        return made;
    };
    const auto rows = [](int, int y) { return qRgb(20, 40 + y, 60); };
    const auto columns = [](int x, int) { return qRgb(200 - x, 40, 60); };
    const auto noise = [](int x, int y) { return qRgb((x * 37 + y * 91) % 256, (x * x + y) % 256, (y * y * 7) % 256); };
    // A band of rows at the left, a line, a field of columns at the top right, one colour below
    // and a patch of noise in it: the shapes of a window's picture.
    const auto mixed = [&](int x, int y) {
        if (x < 21) return rows(x, y);
        if (x < 24) return qRgb(240, 180, 0);
        if (y < 19) return columns(x, y);
        if (x >= 40 && x < 47 && y >= 30 && y < 35) return noise(x, y);
        return qRgb(255, 255, 255);
    };
    struct Case {
        const char* what;
        QImage whole;
        size_t mostKept;
    };
    const Case cases[] = {
        {"rows of one colour each: one area a row", image({101, 37}, rows), 37},
        {"columns of one colour each: one area a column, through the bands", image({101, 37}, columns), 101},
        {"no two pixels alike: each pixel once", image({37, 21}, noise), 37 * 21},
        {"a window's shapes: less than half", image({150, 90}, mixed), 150 * 90 / 2},
        {"a single pixel", image({1, 1}, noise), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Backdrop::Pieces pieces = Backdrop::cut(c.whole);
        EXPECT_EQ(assembled(pieces, c.whole.size()), c.whole);
        EXPECT_LE(kept(pieces), c.mostKept);
    }
}

// A paint asks only for the part of the window that changed: all of that part is drawn, and
// nothing beyond it.
TEST_F(FormsTest, APaintOfPartOfTheWindowDrawsThatPartOfTheGroundAndNothingElse) {
    QTemporaryDir folder;
    const Picture red = Picture::load(writePicture(folder, "red.svg", "#c02020"));
    app.registerForm<Plain>("Plain");
    Plain& form = app.form<Plain>("Plain");
    const QSize pixels(61, 44);
    form.setClientSize(static_cast<float>(pixels.width() * 15), static_cast<float>(pixels.height() * 15));
    form.setBackColor(RGB(255, 255, 0));
    form.setPicture(red);
    const QImage expected = expectedGround(pixels, QColor(255, 255, 0), red);

    for (const QRect& part : {QRect(9, 5, 13, 4), QRect(30, 20, 31, 24), QRect(0, 0, 61, 44)}) {
        SCOPED_TRACE(part.x());
        QImage shown(pixels, QImage::Format_RGB32);
        shown.fill(Qt::black);
        form.window()->render(&shown, part.topLeft(), QRegion(part));
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y), part.contains(x, y) ? expected.pixel(x, y) : qRgb(0, 0, 0)) << x << "," << y;
    }
}

}  // namespace
}  // namespace kalvano::forms::testing
