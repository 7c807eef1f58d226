// Loading on first touch, unloading, showing modal and modeless, activation and closing.

#include "tests/support/forms_fixture.h"

namespace kalvano::forms::testing {
namespace {

// A window that logs its events; its Load writes a box, and its OK button unloads it.
class Dialog : public Form {
public:
    // The constructor logs before anything else, so every expected log starts with "<name>
    // constructed". All handlers write through the same shared log.
    Dialog(Application& app, QStringList& log, const QString& name = "Dialog") : Form(app, name), m_log(log) {
        m_log << name + " constructed";
        Text1.onChange = [this] { m_log << this->name() + " Text1_Change " + Text1.text(); };
        // The line after unload() still runs on this same object, so an unloaded window must
        // outlive the handler that unloaded it.
        OK.onClick = [this] {
            m_log << this->name() + " OK_Click";
            unload();
            m_log << this->name() + " OK_Click goes on after Unload";
        };
        Hide1.onClick = [this] { hide(); };
    }
    // setText("loaded") raises Text1_Change before Load returns. That is why a first touch logs
    // Form_Load, then "Text1_Change loaded", then "same window: 1".
    void Form_Load() override {
        m_log << name() + " Form_Load";
        Text1.setText("loaded");
        // Load may touch its own window by name: that is this window, not a second load.
        m_log << QStringLiteral("same window: %1").arg(&app().form(name()) == this);
    }
    void Form_Activate() override { m_log << name() + " Form_Activate"; }
    void Form_Resize() override { m_log << name() + " Form_Resize"; }

    TextBox Text1{*this, "Text1"};
    CommandButton OK{*this, "OK"};
    CommandButton Hide1{*this, "Hide1"};
    Timer Timer1{*this, "Timer1"};

private:
    // m_log refers to the fixture's log, which must outlive every window the registered factories
    // build.
    QStringList& m_log;
};

class LifecycleTest : public FormsTest {
protected:
    // Both names build a Dialog under their own name. So "Main" logs as Main, and its OK button
    // unloads Main too.
    void SetUp() override {
        for (const char* name : {"Main", "Dialog"})
            app.registerForm(name, [this, name](Application& a) { return std::make_unique<Dialog>(a, log, name); });
    }
};

TEST_F(LifecycleTest, FirstTouchLoadsBeforeTheTouchGoesOn) {
    EXPECT_FALSE(app.isLoaded("Dialog"));
    // Touching a control of an unloaded window builds and loads the window inside this expression,
    // so the text read back is already "loaded".
    const QString text = app.form("Dialog").control<TextBox>("Text1").text();
    log << "touch returned " + text;
    EXPECT_EQ(log, (QStringList{"Dialog constructed", "Dialog Form_Load", "Dialog Text1_Change loaded",
                                "same window: 1", "touch returned loaded"}));
    EXPECT_TRUE(app.isLoaded("Dialog"));
    // loadedForm only looks and never loads: "Main" is registered but untouched, so it gives null.
    EXPECT_EQ(app.loadedForm("Main"), nullptr) << "asking for a loaded window loads nothing";
    EXPECT_THROW(app.form("Nobody"), std::out_of_range);
}

TEST_F(LifecycleTest, UnloadThenTouchGivesAFreshWindow) {
    Form& first = app.form("Dialog");
    first.control<TextBox>("Text1").setText("typed");
    // The tag is set here so that the fresh window's empty tag shows that nothing carries over
    // from the unloaded one.
    first.setTag("no timers");
    app.unload("Dialog");
    EXPECT_FALSE(app.isLoaded("Dialog"));
    app.unload("Dialog");  // not loaded: nothing

    log.clear();
    Form& second = app.form("Dialog");
    EXPECT_EQ(log.first(), "Dialog constructed");
    EXPECT_TRUE(log.contains("Dialog Form_Load"));
    EXPECT_EQ(second.control<TextBox>("Text1").text(), "loaded");
    EXPECT_EQ(second.tag(), "");
}

TEST_F(LifecycleTest, UnloadFromItsOwnHandlerIsSafe) {
    Form& dialog = app.form("Dialog");
    dialog.show();
    log.clear();
    dialog.control<CommandButton>("OK").userClick();
    EXPECT_EQ(log, (QStringList{"Dialog OK_Click", "Dialog OK_Click goes on after Unload"}));
    EXPECT_FALSE(app.isLoaded("Dialog"));
    EXPECT_FALSE(dialog.visible());
    // After an unload inside a click, the object is only queued. collectGarbage destroys it once
    // no handler runs, taking the count from 1 to 0.
    EXPECT_EQ(app.pendingDestruction(), 1u) << "destroyed only once no handler runs";
    app.collectGarbage();
    EXPECT_EQ(app.pendingDestruction(), 0u);
}

TEST_F(LifecycleTest, ModalShowReturnsAfterHideWhileOtherWindowsRefuseInput) {
    Form& main = app.form("Main");
    main.show();
    Form& dialog = app.form("Dialog");
    log.clear();
    // The callback runs while showModal waits and plays the user's part.
    runtime.onModal([&](Form& shown) {
        log << "dialog is up";
        EXPECT_EQ(&shown, &dialog);
        EXPECT_EQ(app.modalForm(), &dialog);
        // The log holds neither "Main OK_Click" nor "Text1_Change x", so user input to Main is
        // dropped while Dialog is modal. A setText from code still raises Main's handler.
        main.control<CommandButton>("OK").userClick();  // refused: the dialog is modal
        main.control<TextBox>("Text1").userType("x");   // refused too
        main.control<TextBox>("Text1").setText("by code");  // code-raised handlers run
        // Hide1 hides rather than unloads. That ends showModal with Dialog still loaded.
        dialog.control<CommandButton>("Hide1").userClick();
    });
    dialog.showModal(&main);
    log << "showModal returned";
    EXPECT_EQ(log, (QStringList{"Dialog Form_Resize", "Dialog Form_Activate", "dialog is up",
                                "Main Text1_Change by code", "showModal returned"}));
    EXPECT_TRUE(app.isLoaded("Dialog"));
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(app.modalForm(), nullptr);
    EXPECT_EQ(runtime.modalForms(), std::vector<QString>{"Dialog"});

    // Input reaches the main window again; its activation comes as a window event of its own.
    runtime.runPending();
    EXPECT_EQ(log.last(), "Main Form_Activate");
    main.control<CommandButton>("OK").userClick();
    EXPECT_FALSE(app.isLoaded("Main"));
}

TEST_F(LifecycleTest, ModalShowEndsWhenTheDialogUnloadsItself) {
    Form& dialog = app.form("Dialog");
    // Unloading from inside the modal callback ends showModal as well.
    runtime.onModal([](Form& shown) { shown.control<CommandButton>("OK").userClick(); });
    dialog.showModal();
    EXPECT_FALSE(app.isLoaded("Dialog"));
}

TEST_F(LifecycleTest, AModalDialogTheScriptDoesNotCloseIsAnError) {
    Form& dialog = app.form("Dialog");
    // Both with no script and with a script that leaves the dialog up, showModal throws
    // ScriptError, and modalForm is back to null afterwards.
    EXPECT_THROW(dialog.showModal(), ScriptError) << "nothing scripted";
    dialog.hide();
    runtime.onModal([](Form&) {});
    EXPECT_THROW(dialog.showModal(), ScriptError) << "left open";
    EXPECT_EQ(app.modalForm(), nullptr);
}

// Resize comes only on a window's first show. Activate comes on each show, including showing again
// a window already shown.
TEST_F(LifecycleTest, ShowRaisesResizeOnceThenActivateEachTime) {
    Form& dialog = app.form("Dialog");
    Form& main = app.form("Main");
    log.clear();
    dialog.show();
    main.show();
    dialog.show();  // already shown: it becomes the active window again
    EXPECT_EQ(log, (QStringList{"Dialog Form_Resize", "Dialog Form_Activate", "Main Form_Resize",
                                "Main Form_Activate", "Dialog Form_Activate"}));
    EXPECT_EQ(app.activeForm(), &dialog);

    log.clear();
    // hide raises nothing at once; yield then runs the queued activation of Main.
    dialog.hide();
    EXPECT_TRUE(log.isEmpty()) << "the next window's activation is a window event of its own";
    app.yield();
    EXPECT_EQ(log, QStringList{"Main Form_Activate"});
}

TEST_F(LifecycleTest, SizeChangesRaiseResizeOnlyAfterLoadBegins) {
    // form() has loaded the dialog before the log is cleared. Of the four calls only two raise
    // Resize, and setLeft changes no size.
    Form& dialog = app.form("Dialog");
    log.clear();
    dialog.setWidth(6000);
    dialog.setWidth(6000);
    dialog.setLeft(100);
    dialog.setHeight(4000);
    EXPECT_EQ(log, (QStringList{"Dialog Form_Resize", "Dialog Form_Resize"}));
}

TEST_F(LifecycleTest, FrameCloseUnloadsUnlessTheWindowSaysOtherwise) {
    Form& dialog = app.form("Dialog");
    dialog.show();
    // Dialog does not override Form_CloseRequest, so a frame close unloads it.
    dialog.userClose();
    EXPECT_FALSE(app.isLoaded("Dialog"));

    // A main window whose frame close ends the program.
    class Main : public Form {
    public:
        using Form::Form;
        // Ending the program inside the close request makes userClose throw ProgramEnded instead
        // of unloading.
        void Form_CloseRequest() override { app().endProgram(); }
    };
    app.registerForm("Ends", [](Application& a) { return std::make_unique<Main>(a, "Ends"); });
    app.form("Ends").show();
    EXPECT_THROW(app.form("Ends").userClose(), ProgramEnded);
    EXPECT_TRUE(runtime.programEnded());
}

TEST_F(LifecycleTest, ControlsAndArraysAreReachableByNameAndIndex) {
    class Panel : public Form {
    public:
        explicit Panel(Application& app) : Form(app, "Panel") {
            // wire keeps the setup and applies it to every element, also to those added later.
            // Each click records its own index.
            lblMenu.wire([this](Label& label, int16_t index) { label.onClick = [this, index] { clicked.push_back(index); }; });
            // After add(7) the bounds are 0 to 7 and the count is 5: indexes 0 to 3 plus 7. Index
            // 5 is a gap, so exists gives false and operator[] throws.
            lblMenu.add(7);  // made later: wired all the same
        }
        ControlArray<Label> lblMenu{*this, "lblMenu", 0, 3};
        PictureBox picToolbar{*this, "picToolbar"};
        // These buttons are created inside picToolbar, so their parent is the picture box and not
        // the form.
        ControlArray<CommandButton> cmdToolBar1{picToolbar, "cmdToolBar1", 0, 1};
        std::vector<int> clicked;
    };
    app.registerForm<Panel>("Panel");
    Panel& panel = app.form<Panel>("Panel");
    EXPECT_EQ(panel.lblMenu.lBound(), 0);
    EXPECT_EQ(panel.lblMenu.uBound(), 7);
    EXPECT_EQ(panel.lblMenu.count(), 5);
    EXPECT_FALSE(panel.lblMenu.exists(5));
    EXPECT_THROW(panel.lblMenu[5], std::out_of_range);

    Form& byName = app.form("Panel");
    EXPECT_EQ(&byName.control<Label>("lblMenu", 2), &panel.lblMenu[2]);
    EXPECT_EQ(&byName.controlArray<Label>("lblMenu"), &panel.lblMenu);
    EXPECT_EQ(&panel.cmdToolBar1[1].parent(), &panel.picToolbar);
    // A control array asked for without an index throws, and so does a wrong control kind. Asking
    // for a Panel as a Dialog throws logic_error.
    EXPECT_THROW(byName.control<Label>("lblMenu"), std::out_of_range) << "an array element needs its index";
    EXPECT_THROW(byName.control<TextBox>("lblMenu", 2), std::out_of_range) << "wrong kind";
    EXPECT_THROW(app.form<Dialog>("Panel"), std::logic_error);

    panel.show();
    panel.lblMenu[3].userClick();
    panel.lblMenu[7].userClick();
    EXPECT_EQ(panel.clicked, (std::vector<int>{3, 7}));
}

}  // namespace
}  // namespace kalvano::forms::testing
