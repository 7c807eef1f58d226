// A control is drawn again when what it shows changes, and only then: the caption, text or
// picture it shows already, written again, and a refresh of a control that shows nothing new
// paint nothing; a change shows at the next turn of the event loop, refresh or not.

#include "tests/support/forms_fixture.h"
#include "tests/support/paint_counter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace kalvano::forms::testing {
namespace {

using kalvano::testing::PaintCounter;
using kalvano::testing::runPendingPaints;

class Shapes : public Form {
public:
    explicit Shapes(Application& app) : Form(app, "Shapes") {
        setBorderStyle(BorderStyle::None);
        setClientSize(6000, 4500);
        Label1.move(150, 150, 1500, 300);
        Text1.move(150, 750, 1500, 300);
        Picture1.move(150, 1350, 1500, 1500);
        Image1.move(3000, 1350, 1500, 1500);
    }
    Label Label1{*this, "Label1"};
    TextBox Text1{*this, "Text1"};
    PictureBox Picture1{*this, "Picture1"};
    Image Image1{*this, "Image1"};
};

// A 40 x 30 picture of one colour, written to `path`.
bool writePicture(const QString& path, const char* colour) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                              R"(<rect width="40" height="30" fill="%1"/></svg>)")
                   .arg(QString::fromLatin1(colour))
                   .toUtf8());
    return true;
}

TEST_F(FormsTest, AControlIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    QTemporaryDir folder;
    const QString redPath = folder.filePath("red.svg"), bluePath = folder.filePath("blue.svg");
    ASSERT_TRUE(writePicture(redPath, "#c02020") && writePicture(bluePath, "#2040c0"));
    const Picture red = Picture::load(redPath), blue = Picture::load(bluePath);

    app.registerForm<Shapes>("Shapes");
    Shapes& form = app.form<Shapes>("Shapes");
    form.show();

    struct Case {
        const char* what;
        VisualControl& control;
        std::function<void()> before;  // brings the control to what it shows before the act
        std::function<void()> act;
        bool drawn;
    };
    const Case cases[] = {
        {"label: the caption it shows, then refresh", form.Label1, [&] { form.Label1.setCaption("12.5"); },
         [&] {
             form.Label1.setCaption("12.5");
             form.Label1.refresh();
         },
         false},
        {"label: another caption", form.Label1, [&] { form.Label1.setCaption("12.5"); },
         [&] { form.Label1.setCaption("12.6"); }, true},
        {"label: another back colour, then refresh", form.Label1, [&] { form.Label1.setBackColor(RGB(255, 255, 255)); },
         [&] {
             form.Label1.setBackColor(RGB(255, 5, 5));
             form.Label1.refresh();
         },
         true},
        {"text box: the text it shows, then refresh", form.Text1, [&] { form.Text1.setText("80"); },
         [&] {
             form.Text1.setText("80");
             form.Text1.refresh();
         },
         false},
        {"text box: another text, then refresh", form.Text1, [&] { form.Text1.setText("80"); },
         [&] {
             form.Text1.setText("81");
             form.Text1.refresh();
         },
         true},
        {"picture box: a copy of the picture it shows, then refresh", form.Picture1,
         [&] { form.Picture1.setPicture(red); },
         [&] {
             form.Picture1.setPicture(Picture(red));
             form.Picture1.refresh();
         },
         false},
        {"picture box: another picture", form.Picture1, [&] { form.Picture1.setPicture(red); },
         [&] { form.Picture1.setPicture(blue); }, true},
        {"image: a copy of the picture it shows", form.Image1, [&] { form.Image1.setPicture(red); },
         [&] { form.Image1.setPicture(Picture(red)); }, false},
        {"image: another picture", form.Image1, [&] { form.Image1.setPicture(red); },
         [&] { form.Image1.setPicture(blue); }, true},
        {"image: no picture after one", form.Image1, [&] { form.Image1.setPicture(red); },
         [&] { form.Image1.setPicture(Picture()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        runPendingPaints();
        PaintCounter counter(*c.control.widget());
        c.act();
        runPendingPaints();
        if (c.drawn)
            EXPECT_GT(counter.paints, 0) << "a change must show";
        else
            EXPECT_EQ(counter.paints, 0) << "nothing changed on screen";
    }
}

// A file is read afresh at each load: loaded again after it changed, under the same name, it is
// another drawing, and the box shows the new one.
TEST_F(FormsTest, APictureFileLoadedAgainAfterItChangedIsDrawnAnew) {
    QTemporaryDir folder;
    const QString path = folder.filePath("object.svg");
    ASSERT_TRUE(writePicture(path, "#c02020"));
    app.registerForm<Shapes>("Shapes");
    Shapes& form = app.form<Shapes>("Shapes");
    form.show();
    form.Picture1.setPicture(Picture::load(path));
    runPendingPaints();

    ASSERT_TRUE(writePicture(path, "#2040c0"));
    PaintCounter counter(*form.Picture1.widget());
    form.Picture1.setPicture(Picture::load(path));
    runPendingPaints();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(form.Picture1.widget()->grab().toImage().pixelColor(20, 15), QColor(0x20, 0x40, 0xc0));
}

}  // namespace
}  // namespace kalvano::forms::testing
