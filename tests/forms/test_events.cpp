// The event rules: what a statement raises, when, and in which order.

#include "tests/support/forms_fixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace kalvano::forms::testing {
namespace {

// Three boxes in a chain: a change of Text1 writes Text2, a change of Text2 writes Text3.
class Chain : public Form {
public:
    Chain(Application& app, QStringList& log) : Form(app, "Chain"), m_log(log) {
        Text1.onChange = [this] { Text1_Change(); };
        Text2.onChange = [this] { Text2_Change(); };
        Text3.onChange = [this] { Text3_Change(); };
        Text3.setText("design");  // design data raises nothing, its handler connected or not
        Combo1.onClick = [this] { m_log << QStringLiteral("Combo1_Click %1").arg(Combo1.listIndex()); };
        SSTab1.onClick = [this](int16_t previous) {
            m_log << QStringLiteral("SSTab1_Click %1->%2").arg(previous).arg(SSTab1.tab());
        };
    }
    TextBox Text1{*this, "Text1"};
    TextBox Text2{*this, "Text2"};
    TextBox Text3{*this, "Text3"};
    ComboBox Combo1{*this, "Combo1"};
    TabControl SSTab1{*this, "SSTab1", -1, 3};

private:
    void Text1_Change() {
        m_log << "enter 1 " + Text1.text();
        Text2.setText(Text1.text() + "2");
        m_log << "leave 1";
    }
    void Text2_Change() {
        m_log << "enter 2 " + Text2.text();
        Text3.setText(Text2.text() + "3");
        m_log << "leave 2";
    }
    void Text3_Change() { m_log << "enter 3 " + Text3.text() << "leave 3"; }
    QStringList& m_log;
};

class EventsTest : public FormsTest {
protected:
    void SetUp() override {
        app.registerForm("Chain", [this](Application& a) { return std::make_unique<Chain>(a, log); });
    }
    Chain& chain() { return app.form<Chain>("Chain"); }
};

TEST_F(EventsTest, TextWriteRaisesChangeOnlyOnARealChange) {
    EXPECT_EQ(chain().Text3.text(), "design");
    EXPECT_TRUE(log.isEmpty()) << "design data raises nothing";
    struct Case {
        const char* text;
        bool raises;
    } cases[] = {{"design", false}, {"80", true}, {"80", false}, {"", true}, {"", false}, {"8", true}};
    for (const Case& c : cases) {
        log.clear();
        chain().Text3.setText(c.text);
        EXPECT_EQ(!log.isEmpty(), c.raises) << c.text;
        EXPECT_EQ(chain().Text3.text(), c.text);
    }
}

TEST_F(EventsTest, HandlerChainThreeDeepReturnsInOrderInsideTheWrite) {
    chain().Text1.setText("a");
    log << "after the write";
    EXPECT_EQ(log, (QStringList{"enter 1 a", "enter 2 a2", "enter 3 a23", "leave 3", "leave 2", "leave 1",
                                "after the write"}));
    EXPECT_EQ(chain().Text3.text(), "a23");
}

TEST_F(EventsTest, ListIndexRaisesClickEvenToTheSameIndex) {
    Chain& form = chain();
    for (const char* item : {"steel", "copper", "plastic"}) form.Combo1.addItem(item);
    EXPECT_TRUE(log.isEmpty()) << "adding items raises nothing";
    form.Combo1.setListIndex(1);
    form.Combo1.setListIndex(1);
    form.Combo1.setListIndex(0);
    form.Combo1.setListIndex(3);  // outside the list: nothing
    EXPECT_EQ(log, (QStringList{"Combo1_Click 1", "Combo1_Click 1", "Combo1_Click 0"}));
    EXPECT_EQ(form.Combo1.text(), "steel");

    log.clear();
    form.show();
    form.Combo1.userPick(2);
    EXPECT_EQ(log, QStringList{"Combo1_Click 2"}) << "a user's pick raises Click once";
    form.Combo1.clear();
    EXPECT_EQ(form.Combo1.listIndex(), -1);
    EXPECT_EQ(form.Combo1.text(), "");
}

TEST_F(EventsTest, TabChangeRaisesClickWithThePreviousTab) {
    Chain& form = chain();
    form.SSTab1.setTab(2);
    form.SSTab1.setTab(2);  // no change: nothing
    form.SSTab1.setTab(7);  // no such tab: nothing
    form.show();
    form.SSTab1.userSelectTab(0);
    EXPECT_EQ(log, (QStringList{"SSTab1_Click 0->2", "SSTab1_Click 2->0"}));
    EXPECT_EQ(form.SSTab1.tab(), 0);
}

TEST_F(EventsTest, TypingRaisesChangeOncePerKeystroke) {
    Chain& form = chain();
    form.Text3.setText("");
    log.clear();
    form.show();
    form.Text3.userType("12");
    EXPECT_EQ(log, (QStringList{"enter 3 1", "leave 3", "enter 3 12", "leave 3"}));
    EXPECT_EQ(form.Text3.text(), "12");

    log.clear();
    form.Text3.userReplace("12");
    EXPECT_TRUE(log.isEmpty()) << "an edit that leaves the text as it was raises nothing";

    form.Text3.setLocked(true);
    form.Text3.userType("9");
    EXPECT_TRUE(log.isEmpty()) << "a locked box takes no typing";
    EXPECT_EQ(form.Text3.text(), "12");
}

TEST_F(EventsTest, RealKeystrokesReachTheHandlerAndARewriteShowsInTheBox) {
    Chain& form = chain();
    form.Text3.setText("");
    log.clear();
    // A rule that keeps the box at most 100, as an input handler would.
    form.Text3.onChange = [&form, this] {
        log << "change " + form.Text3.text();
        if (form.Text3.text().toInt() > 100) form.Text3.setText("100");
    };
    form.show();
    auto* edit = static_cast<QLineEdit*>(form.Text3.widget());
    QTest::keyClicks(edit, "250");
    EXPECT_EQ(log, (QStringList{"change 2", "change 25", "change 250", "change 100"}));
    EXPECT_EQ(form.Text3.text(), "100");
    EXPECT_EQ(edit->text(), "100") << "the widget mirrors the handler's rewrite";

    log.clear();
    form.Text3.setLocked(true);
    QTest::keyClicks(edit, "7");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(edit->text(), "100");
}

// A box tells the user's own keystrokes from the writes of code, also of code inside the
// user's Change; a rewrite leaves the cursor at the end; leaving the box (not for a popup) and
// Enter are reported, leaving only after the event that moved the focus is over.
TEST_F(EventsTest, UserEditsCodeWritesLeavingAndEnter) {
    Chain& form = chain();
    form.Text3.setText("");
    log.clear();
    form.Text3.onChange = [&form, this] {
        log << (form.Text3.changedByUser() ? "user " : "code ") + form.Text3.text();
        if (form.Text3.text().toInt() > 100) form.Text3.setText("100");
        if (form.Text3.text().isEmpty()) form.Text3.setText("0");
    };
    form.Text3.onLostFocus = [this] { log << "left"; };
    form.Text3.onEnter = [this] { log << "enter"; };
    form.show();
    auto* edit = static_cast<QLineEdit*>(form.Text3.widget());

    QTest::keyClicks(edit, "250");
    EXPECT_EQ(log, (QStringList{"user 2", "user 25", "user 250", "code 100"}));
    EXPECT_EQ(edit->cursorPosition(), 3);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(log.mid(4), (QStringList{"user ", "code 0"}));
    EXPECT_EQ(edit->cursorPosition(), 1) << "after the emptied box's rewrite, not in front of it";

    log.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &tab);
    EXPECT_EQ(log, QStringList{"enter"});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log, (QStringList{"enter", "left"}));

    // Where a box's texts carry a point in every locale, the comma key types one.
    form.Text3.onChange = nullptr;
    form.Text3.setText("");
    form.Text3.setCommaTypesPoint(true);
    QTest::keyClicks(edit, "1,5");
    EXPECT_EQ(form.Text3.text(), "1.5");
    EXPECT_EQ(edit->text(), "1.5");
    EXPECT_EQ(edit->cursorPosition(), 3);
    // Typed in the middle, the point stands where the comma went and the cursor after it.
    form.Text3.setText("15");
    edit->setCursorPosition(1);
    QTest::keyClick(edit, ',');
    EXPECT_EQ(form.Text3.text(), "1.5");
    EXPECT_EQ(edit->text(), "1.5");
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(EventsTest, HiddenOrDisabledControlsTakeNoUserInput) {
    Chain& form = chain();
    form.Combo1.addItem("steel");
    form.Text3.userType("1");  // the window is not shown
    EXPECT_TRUE(log.isEmpty());
    form.show();
    form.Text3.setEnabled(false);
    form.Text3.userType("1");
    form.Combo1.setVisible(false);
    form.Combo1.userPick(0);
    form.Text2.setVisible(false);
    form.Text2.userType("1");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(form.Text3.text(), "design");
    EXPECT_EQ(form.Text2.text(), "");
}

}  // namespace
}  // namespace kalvano::forms::testing
