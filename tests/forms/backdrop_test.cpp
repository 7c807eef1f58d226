// A window's ground: its back colour with its picture over it, at the picture's own scale from the
// top-left corner, whatever the window's size, and following every change of colour, picture or
// size.

#include "forms_fixture.h"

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

}  // namespace
}  // namespace kalvano::forms::testing
