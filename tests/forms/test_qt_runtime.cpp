// The real runtime, offscreen: a modal window runs its own event loop, the other windows refuse
// input meanwhile, and unloaded windows are destroyed once the handlers have returned.

#include "tests/support/forms_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace kalvano::forms::testing {
namespace {

class Window : public Form {
public:
    Window(Application& app, const QString& name, QStringList& log) : Form(app, name) {
        OK.move(0, 0, 1200, 400);
        OK.onClick = [this, &log] { log << this->name() + " OK_Click"; };
        Close.onClick = [this] { unload(); };
    }
    CommandButton OK{*this, "OK"};
    CommandButton Close{*this, "Close"};
};

class QtRuntimeTest : public ::testing::Test {
protected:
    QtRuntimeTest() {
        for (const char* name : {"Main", "Dialog"})
            app.registerForm(name, [this, name](Application& a) { return std::make_unique<Window>(a, name, log); });
    }
    QtRuntime runtime;
    Application app{runtime, "Kalvano"};
    QStringList log;
};

TEST_F(QtRuntimeTest, ModalShowRunsItsOwnLoopUntilTheWindowHides) {
    auto& main = app.form<Window>("Main");
    auto& dialog = app.form<Window>("Dialog");
    main.show();
    // An event that falls due once the dialog's own loop runs.
    QTimer::singleShot(0, [&] {
        log << "event in the modal loop";
        QTest::mouseClick(main.OK.widget(), Qt::LeftButton);  // the main window refuses it
        QTest::mouseClick(dialog.OK.widget(), Qt::LeftButton);
        dialog.hide();
    });
    dialog.showModal(&main);
    log << "showModal returned";
    EXPECT_EQ(log, (QStringList{"event in the modal loop", "Dialog OK_Click", "showModal returned"}));
    QTest::mouseClick(main.OK.widget(), Qt::LeftButton);
    EXPECT_EQ(log.last(), "Main OK_Click");
}

TEST_F(QtRuntimeTest, UnloadedWindowsAreDestroyedAfterTheirHandlers) {
    auto& dialog = app.form<Window>("Dialog");
    dialog.show();
    QTest::mouseClick(dialog.Close.widget(), Qt::LeftButton);
    EXPECT_FALSE(app.isLoaded("Dialog"));
    EXPECT_EQ(app.pendingDestruction(), 1u);
    app.yield();
    EXPECT_EQ(app.pendingDestruction(), 0u);
}

// A hidden window gives up its native window (and the copy of its pixels) once the handler that
// hid it has returned, and comes back as it was when shown again, modeless or modal.
TEST_F(QtRuntimeTest, AHiddenWindowLetsGoOfItsNativeWindowAndShowsAgainAsItWas) {
    auto& main = app.form<Window>("Main");
    auto& dialog = app.form<Window>("Dialog");
    main.show();
    dialog.setCaption("Dialog");
    dialog.setLeft(1500);
    dialog.setTop(900);
    dialog.OK.onClick = [&] {
        dialog.hide();
        EXPECT_NE(dialog.window()->windowHandle(), nullptr) << "not while its own click is delivered";
    };
    dialog.show();
    const QRect placed = dialog.window()->geometry();
    const QImage looked = dialog.grab();
    QTest::mouseClick(dialog.OK.widget(), Qt::LeftButton);
    app.yield();
    EXPECT_EQ(dialog.window()->windowHandle(), nullptr);
    EXPECT_NE(main.window()->windowHandle(), nullptr) << "a shown window keeps its own";

    dialog.show();
    ASSERT_NE(dialog.window()->windowHandle(), nullptr);
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(dialog.window()->windowHandle()->title(), "Dialog");
    EXPECT_EQ(dialog.window()->geometry(), placed);
    EXPECT_EQ(dialog.grab(), looked);
    dialog.hide();
    app.yield();

    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.window()->windowHandle()->transientParent(), main.window()->windowHandle());
        dialog.hide();
    });
    dialog.showModal(&main);
    EXPECT_FALSE(dialog.visible());
}

// A message box shows its carriage returns as line breaks, as the no-language message needs,
// and gives the button the user pressed.
TEST_F(QtRuntimeTest, MessageBoxShowsEachCarriageReturnAsANewLine) {
    QString shown, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    const MsgBoxResult answer =
        app.msgBox("No language available: \rCheck here\r\nfor files.", MsgBoxButtons::YesNo, MsgBoxIcon::Information,
                   "Quitting program");
    EXPECT_EQ(answer, MsgBoxResult::No);
    EXPECT_EQ(shown, "No language available: \nCheck here\nfor files.");
    EXPECT_EQ(title, "Quitting program");
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_F(QtRuntimeTest, FolderAndScreen) {
    EXPECT_GT(app.screenWidth(), 0.0f);
    EXPECT_GT(app.twipsPerPixelX(), 0.0f);
    EXPECT_FALSE(app.programFolder().empty());
    const QStringList fonts = app.screenFonts();
    EXPECT_TRUE(fonts.contains("Arial")) << "Arial is drawn by its Liberation clone";
}

// The box is as wide as its title needs, beside the title bar's icon and buttons, whatever its
// text: a short warning under "No Excel connection" keeps its whole title.
TEST(QtMessageBoxTest, IsWideEnoughForItsWholeTitle) {
    struct Case {
        const char* title;
        const char* text;
    };
    for (const Case& c : {Case{"No Excel connection", "Excel 97/2000 not found"}, Case{"Kalvano", "OK"},
                          Case{"A title much longer than the text beneath it, in a box of its own", "x"}}) {
        SCOPED_TRACE(c.title);
        MessageBoxRequest request;
        request.title = QString::fromUtf8(c.title);
        request.text = QString::fromUtf8(c.text);
        request.icon = MsgBoxIcon::Exclamation;
        auto box = buildMessageBox(request);
        box->show();
        QCoreApplication::processEvents();
        const QFontMetrics metrics(box->font());
        // The title's text, and room of at least six lines' height for the icon and buttons.
        EXPECT_GE(box->width(), metrics.horizontalAdvance(request.title) + 6 * metrics.height());
        box->hide();
    }
}

}  // namespace
}  // namespace kalvano::forms::testing
