// How text is drawn: the design's label heights were chosen for the fonts at their design sizes,
// so a line of text must keep all its ink inside them, descenders included.

#include "tests/support/forms_fixture.h"

#include <QImage>

namespace kalvano::forms::testing {
namespace {

class Sheet : public Form {
public:
    explicit Sheet(Application& app) : Form(app, "Sheet") { setClientSize(6000, 3000); }
    Label Label1{*this, "Label1"};
};

// The rows of `image` that hold any pixel other than the ground.
std::vector<int> inkedRows(const QImage& image, QRgb ground) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(LabelText, OneLineKeepsItsDescendersInsideTheDesignHeight) {
    ScriptedRuntime runtime;
    Application app{runtime, "Kalvano"};
    app.registerForm<Sheet>("Sheet");
    Label& label = app.form<Sheet>("Sheet").Label1;
    label.setCaption(QStringLiteral("Saving in natural gas, typology ÄÖÜ"));
    const QRgb ground = toQColor(label.backColor()).rgb();

    struct Case {
        const char* font;
        float size;
        bool bold;
        float height;  // twips
    };
    const Case cases[] = {
        {"Arial", 9, false, 195},         // result captions and the summary line
        {"Arial", 9, true, 255},          // the thickness caption in condensation mode
        {"MS Sans Serif", 8.25f, false, 195},
        {"Arial", 10, false, 225},        // the menu and the language line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size) + (c.bold ? " bold" : ""));
        Font font;
        font.name = QString::fromLatin1(c.font);
        font.size = c.size;
        font.bold = c.bold;
        label.setFont(font);

        // Drawn in a box far taller than the line, all the ink lies above the design height...
        label.move(0, 0, 5000, 900);
        const QImage tall = label.widget()->grab().toImage();
        const std::vector<int> rows = inkedRows(tall, ground);
        ASSERT_FALSE(rows.empty());
        const int designRows = static_cast<int>(c.height / 15);
        EXPECT_LT(rows.back(), designRows) << "ink reaches row " << rows.back();

        // ... so the box of the design height shows the same line, nothing cut off.
        label.move(0, 0, 5000, c.height);
        const QImage fitted = label.widget()->grab().toImage();
        EXPECT_EQ(fitted, tall.copy(0, 0, tall.width(), designRows));
    }
}

}  // namespace
}  // namespace kalvano::forms::testing
